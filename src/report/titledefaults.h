#pragma once

#include "app/titlepagedata.h"

#include <QString>
#include <QStringList>

class UserDialogs;

// "rpOptions.txt" in the user directory keeps the title-page data from one
// run of the program to the next: eleven "key=value" lines in the order of
// the title-page data, CR LF, nothing else; Windows-1252, or UTF-8 after a
// byte-order mark when a value does not fit it (toTextFileContent).

// user directory + "\" + "rpOptions.txt", as the program has always named it.
QString titleDefaultsPath(const QString &userDir);

// The eleven "key=value" lines, in index order.
QStringList titleKeyValueLines(const TitlePageData &data);

// The eleven title-page values of a key file's lines; a key that is missing
// gives the empty text. Other lines (a report file's sections, the entry
// list "Massnahmen") are ignored.
TitlePageData titleValuesFromLines(const QStringList &lines);

// Replaces "rpOptions.txt" atomically. A failed write is told to the user
// through dialogs and gives false; the data in memory are not touched.
bool saveTitleDefaults(const QString &userDir, const TitlePageData &data, UserDialogs &dialogs);
