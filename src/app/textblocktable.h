#pragma once

#include <QString>
#include <QStringList>

// The text-block table of "dataset.ini": captions and the file names behind
// them, kept as two parallel lists in file order (duplicates included).
struct TextBlockTable {
    QStringList captions;
    QStringList fileNames;

    // First index whose caption equals the text exactly; -1 when none.
    int indexOf(const QString &caption) const { return captions.indexOf(caption); }
    // Last such index (the text-block display uses the last duplicate).
    int lastIndexOf(const QString &caption) const { return captions.lastIndexOf(caption); }
    // File name of the first caption equal to the text; empty when none.
    QString fileNameOf(const QString &caption) const;
    // File name of the last caption equal to the text; empty when none.
    QString lastFileNameOf(const QString &caption) const;
};

// Lines holding ";" or "[" and empty lines are skipped; the rest split at the
// first "=" and the value is cut before its first ",". Nothing is trimmed.
// A value that is not a plain file name (isPlainFileName: "../x", "a/b")
// would lead outside the measure folder: its caption stays, with no file,
// and refused (when given) receives "Zeile n: value" for it.
TextBlockTable parseTextBlockTable(const QStringList &lines, QStringList *refused = nullptr);
