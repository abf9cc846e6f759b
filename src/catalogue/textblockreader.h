#pragma once

#include <QString>
#include <QStringList>
#include <optional>

struct AppState;
class UserDialogs;

// A text block is a small HTML fragment: "<p>"/"</p>" lines carry no text, a
// line with a bold part "<b>"...</b>" is a heading and becomes a line break,
// "<br>" is a line break, every other line is running text that flows into
// its paragraph. Line breaks in the result are CR LF.
enum class TextBlockForm {
    Preview, // keeps the file's line structure (the text-block memo of the preview)
    Report,  // running text joined, "UAW", "UD", "UG", "(sd" with subscript markup,
             // "[" and "]" as "(" and ")" (the iSFP memo and the report pages)
};

// Converts the lines of a text block (already decoded). Pure: no file, no message.
QString convertTextBlock(const QStringList &lines, TextBlockForm form);

// Reads and converts a text-block file, lines of any length, decoding each
// line with encoded data. A file that cannot be opened is reported as
// "Die Vorschau der Datei <path> kann nicht angezeigt werden." and gives an
// empty text.
QString readTextBlock(const AppState &state, const QString &path, TextBlockForm form, UserDialogs &dialogs);
// The same without a message: nullopt when the file cannot be opened.
std::optional<QString> tryReadTextBlock(const AppState &state, const QString &path, TextBlockForm form);
