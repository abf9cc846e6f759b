#pragma once

#include <QString>

// The system's reasons why a file cannot be read or written, in our own
// German words: what the system says itself is English ("File name too
// long") and means little to a consultant.
namespace engine {

enum class FileAccess { Read, Write };

// The reason for an error code (errno) met while reading or writing a file,
// as a phrase that follows "Grund: " or "kann nicht gelesen werden: "
// ("kein Speicherplatz auf dem Datenträger"). Empty for 0 and for the codes
// whose meaning depends on the path (a file or folder that is not there,
// a folder where a file was expected): the path then says more.
QString systemErrorReason(int systemError, FileAccess access);

// The same for any other code: the number, in German words.
QString unknownSystemErrorReason(int systemError);

} // namespace engine
