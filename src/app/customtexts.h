#pragma once

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

// The user's own RTF texts, grouped as "customRTFs/index.txt" lists them:
//   {Group title} Display name, file base name; Other name, other file; {Next group} ...
struct CustomTextEntry {
    QString displayName;
    QString fileBaseName;
};

struct CustomGroup {
    QString title;
    QList<CustomTextEntry> entries;
};

inline constexpr int kMaxCustomGroups = 200;

// Groups of the index text (as readTextFile gives it), in file order. A group
// title shorter than two characters ends the list, and at most
// kMaxCustomGroups groups are read, as files rely on; an entry whose file
// base name is no plain file name (it would lead outside "customRTFs") is
// left out. skipped (when given) receives a German sentence for each of these.
QList<CustomGroup> parseCustomTextIndex(const QString &indexText, QStringList *skipped = nullptr);

// The entries of one group's entry list ("name, file; name, file;").
QList<CustomTextEntry> parseCustomGroupEntries(const QString &entryList);

// Display name to file base name; a later entry of the same name wins.
using CustomTextMap = QMap<QString, QString>;
void addToCustomTextMap(CustomTextMap &map, const QList<CustomGroup> &groups);

// Adding an entry to the index as the program writes it: one line
// "  Display name, file base name;" at the end of its group's entries, or,
// for a group the index does not have yet, "{Title}" and that line at the
// end of the file. Everything else of the file stays as it is. indexText:
// the file's lines joined by "\n" (empty for a new file). Groups are found
// by their titles as the reader sees them.
QString indexWithCustomTextEntry(const QString &indexText, const QString &groupTitle,
                                 const QString &displayName, const QString &fileBaseName);

// What a display name, file base name or group title must not hold, because
// the index gives these characters a meaning of their own (braces, comma,
// semicolon) or the reader changes them ("[", "]", runs of blanks, line
// breaks). The German reason, naming the text; empty when it may be used.
// kind: how the message names the text ("Der Name", "Der Dateiname", "Der Gruppentitel").
QString customTextNameProblem(const QString &text, const QString &kind);
// The text with every such character turned into a blank (in a file name
// into "_"), blanks reduced and trimmed: a name the index keeps as it is.
QString usableCustomTextName(const QString &text, QChar replacement = QLatin1Char(' '));
