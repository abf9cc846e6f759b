#pragma once

#include <QString>

// A command-line argument reaches the program as bytes. Where the system
// hands them over as bytes (not on Windows, which hands over text), bytes
// that are no valid text in the system's encoding (UTF-8) would be read as
// replacement characters, and a file named by them would be read or written
// under another name than the one given. The German message for the first
// such argument, naming it as far as it can be shown; empty when all are
// valid.
QString argumentBytesProblem(int argc, const char *const *argv);
