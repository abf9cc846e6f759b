#pragma once

#include <QString>
#include <QStringList>

struct Directories;

// The one check before a file is written at a path a user or a script chose
// (PDF and RTF exports, report files, in the windows and in brixtal-report):
// no output may replace a file the program reads or is made of. Paths are
// compared after following links, so "..", a link to the file or a link to
// its folder lead to the same verdict as the file itself.

// A form of path under which two spellings of one file compare equal
// (relative or absolute, "..", a link to the file or to a folder above it).
QString comparablePath(const QString &path);

class OutputGuard {
public:
    // Guards the installation's folders (data, templates, "Programm/",
    // "images/"), the folder of the running program (executableFolder), the
    // user's custom texts and edited texts (every file below them, whether
    // it exists or not) and "rpOptions.txt".
    OutputGuard(const Directories &dirs, const QString &executableFolder);

    // A file the command at hand reads besides those (the report file being
    // exported, the title picture it names): never an output either.
    void protectFile(const QString &path);

    // A German message naming output and why it is not written; empty when
    // it may be written.
    QString conflict(const QString &output) const;

private:
    QStringList m_folders; // comparable paths; nothing below them is written, new or not
    QStringList m_files;   // comparable paths, protected whether they exist yet or not
    QStringList m_inputs;  // the command's own inputs
};
