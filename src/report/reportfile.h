#pragma once

#include "app/titlepagedata.h"

#include <QString>
#include <QStringList>
#include <optional>

struct AppState;
class MyTree;

// The report file keeps a composed report as a small INI-style text:
// the entries as a list of measure IDs in report order (a custom text by its
// file base name), the title-page data and the print options. The tree itself
// is never stored; loading adds the entries again through the report view's
// add operation, so the groups come from the catalogue as it is then.
//
// On disk: Windows-1252, CR LF after every line (the last one too); a file
// whose values Windows-1252 cannot hold ("Ayşe Yılmaz") is UTF-8 after a
// byte-order mark, which the reader takes as well (toTextFileContent). The
// reader looks every key up by name anywhere in the file, ignoring letter
// case, so sections, blank lines and the order of lines do not matter.
struct ReportFileContents {
    QString items;          // "Items": IDs each followed by ";"
    TitlePageData title;
    int contentChoice = 0;  // "Optionenauswahl": 0..3
    int layout = 1;         // "Layout": 0 one column, 1 two columns
    int fontSize = 10;      // "Schriftgroesse": points
    int textBase = 1;       // "ISFP": 1 iSFP, 0 BBSR

    bool operator==(const ReportFileContents &) const = default;
};

// Font sizes a report file may bring. The print-options dialog offers 8, 10
// and 12 points; other sizes in a file are kept as long as a page can show them.
inline constexpr int kMinReportFontSize = 4;
inline constexpr int kMaxReportFontSize = 72;

// Every leaf's measureId followed by ";", in pre-order; groups give nothing.
QString buildIdList(const MyTree &group);

// What saving writes for the program's current report.
ReportFileContents currentReportFileContents(const AppState &state, const MyTree &root);

// The 26 lines of the file, the last one empty.
QStringList reportFileLines(const ReportFileContents &contents);

// Outcome of writing or reading a report file; message is German, for the user.
struct ReportFileWrite {
    bool ok = false;
    QString message; // the failure, naming the file; empty when ok
};

// Replaces the file atomically.
ReportFileWrite writeReportFile(const QString &path, const ReportFileContents &contents);

struct ReportFileReading {
    std::optional<ReportFileContents> contents; // set only when the whole file is sound
    QString error;
};

// Reads and checks the whole file before anything may be changed: an
// unreadable file, a missing or non-numeric ISFP, Schriftgroesse,
// Optionenauswahl or Layout, or a value outside its range gives an error and
// no contents.
ReportFileReading readReportFile(const QString &path);
// The same for lines already read; path only names the file in messages.
ReportFileReading parseReportFile(const QStringList &lines, const QString &path);

// True when the lines are a report file rather than a plain title-data file:
// they carry the entry list "Items" or the text base "ISFP".
bool looksLikeReportFile(const QStringList &lines);

// The entries of an ID list, in order. More is accepted than the writer
// produces: blanks around the list and around each entry, doubled
// separators, empty entries and a missing final ";".
QStringList reportEntryIds(const QString &idList);

// Takes a loaded file's title-page data and print options into the state,
// in the order the program has always used: the font size remembered for the
// file's text base, the content choice, the layout, the current font size,
// then the layout's templates and label. The BBSR layout memory stays.
void takeReportFileSettings(AppState &state, const ReportFileContents &contents);

// Reads a title-data key file (the command-line start file, or with an empty
// path the user directory's "rpOptions.txt") into the title-page data and
// returns its entry list "Massnahmen". A key the file lacks empties its field.
// A file that cannot be read changes nothing and gives the empty text.
QString readTitleFile(AppState &state, const QString &path);
