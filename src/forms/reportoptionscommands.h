#pragma once

#include <QString>

class QWidget;
class UserDialogs;
struct AppState;

// The main window's two report-option commands, kept apart from the window
// so that they can run (and be tested) with any parent.

// "Optionen": the print-options dialog for the current options, reduced when
// the column choice is not offered. An accepted dialog sets layout, content
// choice and font size, applies the layout (label and templates) and the
// values remembered for the active text base. True when accepted.
bool runPrintOptions(QWidget *parent, AppState &state);

// "Titelseite konfigurieren": the title-page dialog. Its values are taken
// whichever button closed it (after "Abbrechen" they are the ones it opened
// with) and "rpOptions.txt" is written in both cases; a failed write is told
// through dialogs. "Bild entfernen" goes back to the installation's sample
// picture (sampleTitlePicture of the program directory).
void runTitlePageOptions(QWidget *parent, AppState &state, UserDialogs &dialogs);
