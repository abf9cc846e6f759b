#pragma once

class QWidget;

// Puts a window in the middle of the screen it is on (the primary screen
// before it is shown), as the program's dialogs open.
void centreOnScreen(QWidget *window);
