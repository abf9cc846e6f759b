#pragma once

#include "engine/layout/jpegphoto.h"
#include "engine/prepareddocument.h"

#include <QByteArray>
#include <QImage>
#include <QString>
#include <vector>

class QIODevice;

// Qt paints our pages into a PDF well (text, fonts and their subsets, vector
// shapes), but stores every picture anew as JPEG and writes no outline, no
// links and no author. The PDF export therefore paints each photo as a tiny
// stand-in picture that names it, and libqpdf then finishes the file: the
// stand-ins' image streams get the photos' JPEG bytes as they are, and the
// outline, the links and the document properties are added. So there is one
// painting code for the preview, printing and the PDF.
namespace engine {

// A stand-in picture for photo number index (0 .. 2^24 - 1); painted in its
// place with lossless image rendering, so its pixels reach the PDF intact.
QImage photoStandIn(int index);

// Turns the PDF that Qt wrote (qtPdf, with stand-ins for photos[i]) into
// the finished file on out: photos in, outline from the document's anchors,
// link areas to them, title and author. False with a German reason in
// error when the PDF cannot be read or out cannot be written.
bool finishPdf(const QByteArray &qtPdf, const std::vector<JpegPhoto> &photos, const PreparedDocument &document,
               QIODevice &out, QString *error);

} // namespace engine
