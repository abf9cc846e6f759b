#pragma once

#include <QString>

// How paths meet the file system where the program runs. Paths are formed by
// plain concatenation, as the data layout defines them; fsPath() is the one
// place where they meet the file system.

// "\" is a separator only on Windows; elsewhere it becomes "/" so that
// paths built from stored values ("InstallDir" + "\data\") still work.
QString fsPath(const QString &path);

// Whether the file system tells file names apart by letter case: on Windows
// "Bericht.pdf" and "BERICHT.PDF" are one file.
Qt::CaseSensitivity fileNameCase();

// A path as a message shows it (engine::shownPath of its fsPath): the file
// it names, without "..", "." and doubled separators.
QString shownPath(const QString &path);
