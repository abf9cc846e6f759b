#pragma once

class QWidget;

// Puts a window in the middle of the screen it is on (the primary screen
// before it is shown), frame included where the window system has told it.
void centreOnScreen(QWidget *window);

// Centres the window each time it is shown, and once more as soon as the
// window system has given it its frame: before that the frame's size is
// unknown, and a window centred without it sits off by its title bar, or is
// put elsewhere by the window manager altogether.
void centreWhenShown(QWidget *window);
