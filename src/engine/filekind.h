#pragma once

#include <QString>

// What kind of node a path names, in the few forms the readers and writers
// must tell apart. Everything system-specific about it stays in this unit:
// the layers above ask here instead of looking at stat() themselves.
namespace engine {

// The path (after following links) names something that is neither a
// regular file nor a folder: a device, a named pipe, a socket. Reading one
// may block forever, and replacing one through a temporary file and a rename
// would swap the node itself for a regular file.
bool isDeviceOrPipe(const QString &path);

// Why a named input file cannot be read, in German words that complete
// "die Datei "…" ": "fehlt", "ist ein Ordner", "ist keine gewöhnliche
// Datei, sondern ein Gerät oder eine Pipe", "ist leer" (only when
// emptyIsAProblem), "kann nicht gelesen werden" with the system's reason
// where it gives one ("…: keine Leseberechtigung"; a link that leads back
// to itself is not missing). Empty when it can be read.
// A device or pipe is never opened: reading one may wait forever.
QString fileProblem(const QString &path, bool emptyIsAProblem);

} // namespace engine
