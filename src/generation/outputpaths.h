#pragma once

#include <QString>

struct Directories;

// Checks on the file an export is about to write, before anything is
// written: an export must never replace a file that the report is made
// from, and two outputs of one command must not be the same file.

// A form of path under which two spellings of one file compare equal
// (relative or absolute, "..", a folder reached through a link).
QString comparablePath(const QString &path);

// A German message when output is an existing file of the installation that
// the program reads (data, templates, the custom texts and their index, the
// title-page data); empty when the output may be written.
QString installationFileConflict(const Directories &dirs, const QString &output);
