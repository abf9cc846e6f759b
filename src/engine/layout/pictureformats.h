#pragma once

#include <QByteArray>
#include <QString>

// Pictures of kinds that nothing here can draw, told by their first bytes:
// a consultant who chose a Windows metafile or a phone's HEIC photo learns
// that the format is the reason, not that the file "cannot be read".
namespace engine {

// German words for the kind of picture the bytes start as ("eine
// Windows-Metadatei (WMF)", "ein JPEG mit 12 Bit je Farbwert"), for a
// message that says it is not supported; empty when they are none of these.
// head: the file's first bytes (a JPEG's frame header may lie some kilobytes in).
QString unsupportedPictureKind(const QByteArray &head);

// The same for a file, reading no more than its header.
QString unsupportedPictureKindOfFile(const QString &path);

} // namespace engine
