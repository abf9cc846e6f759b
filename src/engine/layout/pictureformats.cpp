/*
 * Names picture kinds nothing here draws, from a file's first bytes. unsupportedPictureKindOfFile
 * reads up to 256 KiB and passes them to unsupportedPictureKind, which tests fixed signatures at
 * fixed offsets in turn, then a JPEG frame header's precision. The first match gives the German
 * phrase; otherwise the result is empty.
 */
#include "engine/layout/pictureformats.h"

#include "engine/layout/jpegphoto.h"

#include <QFile>

namespace engine {
namespace {

bool startsWith(const QByteArray &bytes, qsizetype at, QByteArrayView expected)
{
    // The size is checked first, so a head too short for the signature at that offset never
    // matches and is never read past.
    return bytes.size() >= at + expected.size() &&
           QByteArrayView(bytes).sliced(at, expected.size()) == expected;
}

} // namespace

QString unsupportedPictureKind(const QByteArray &head)
{
    // A placeable metafile starts with its key; a plain one with its type
    // (1 in memory, 2 on disk), header size 9 and version 1 or 3.
    if (startsWith(head, 0, "\xD7\xCD\xC6\x9A") ||
        startsWith(head, 0, QByteArrayView("\x01\x00\x09\x00\x00\x03", 6)) ||
        startsWith(head, 0, QByteArrayView("\x02\x00\x09\x00\x00\x03", 6)) ||
        startsWith(head, 0, QByteArrayView("\x01\x00\x09\x00\x00\x01", 6)))
        return QStringLiteral("eine Windows-Metadatei (WMF)");
    // This needs at least 44 bytes: four at the start and four at offset 40.
    if (startsWith(head, 0, QByteArrayView("\x01\x00\x00\x00", 4)) && startsWith(head, 40, " EMF"))
        return QStringLiteral("eine erweiterte Windows-Metadatei (EMF)");
    if (startsWith(head, 4, "ftypheic") || startsWith(head, 4, "ftypheix") ||
        startsWith(head, 4, "ftypmif1") || startsWith(head, 4, "ftyphevc"))
        return QStringLiteral("ein HEIC-Foto");
    if (startsWith(head, 0, "RIFF") && startsWith(head, 8, "WEBP"))
        return QStringLiteral("ein WebP-Bild");
    if (startsWith(head, 0, QByteArrayView("II*\0", 4)) || startsWith(head, 0, QByteArrayView("MM\0*", 4)))
        return QStringLiteral("ein TIFF-Bild");
    if (startsWith(head, 0, "%PDF"))
        return QStringLiteral("eine PDF-Datei");
    // Only a frame header lying within head is found. An 8-bit JPEG is drawable and falls through
    // to empty.
    if (const std::optional<JpegHeader> jpeg = readJpegHeader(head); jpeg && jpeg->precision != 8)
        return QStringLiteral("ein JPEG mit %1 Bit je Farbwert").arg(jpeg->precision);
    return {};
}

QString unsupportedPictureKindOfFile(const QString &path)
{
    QFile file(path);
    // A file that cannot be opened gives empty, the same as a picture of no listed kind.
    if (!file.open(QIODevice::ReadOnly))
        return {};
    // Enough for a JPEG's frame header behind a camera's metadata.
    return unsupportedPictureKind(file.read(256 * 1024));
}

} // namespace engine
