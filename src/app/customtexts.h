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
