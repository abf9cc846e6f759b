// The checks a picture file goes through when pages are prepared: its kind
// told by its first bytes, a PNG's chunks and image data, a JPEG's scans
// decoded (with the decoders' complaints kept from standard error), and the
// outcome the page gets. A PNG the check calls sound must decode, and a
// picture without a problem must have bytes for the outputs.
#include "engine/decodermessages.h"
#include "engine/layout/picturecache.h"
#include "engine/layout/pictureformats.h"
#include "engine/layout/pngcheck.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImageReader>
#include <QTemporaryDir>
#include <cstdint>
#include <cstdlib>

namespace {

const QString &scratchPicture()
{
    static QTemporaryDir dir(QFileInfo(QStringLiteral("/dev/shm")).isWritable()
                                 ? QStringLiteral("/dev/shm/brixtal-fuzz-XXXXXX")
                                 : QDir::tempPath() + QStringLiteral("/brixtal-fuzz-XXXXXX"));
    static const QString path = dir.path() + QStringLiteral("/bild");
    return path;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static int argc = 1;
    static char name[] = "picturecheck_fuzz";
    static char *argv[] = {name, nullptr};
    static QGuiApplication *app = [] {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        return new QGuiApplication(argc, argv);
    }();
    (void)app;

    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    (void)engine::unsupportedPictureKind(bytes);

    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    if (engine::checkPng(buffer) == engine::PngCheck::Sound) {
        buffer.seek(0);
        QImageReader reader(&buffer, "png");
        const QSize pixels = reader.size();
        // Within the decoders' memory limit, a sound PNG decodes without complaint.
        if (pixels.isValid() && qint64(pixels.width()) * pixels.height() <= 1'000'000) {
            engine::DecoderMessageCapture capture;
            if (reader.read().isNull() || capture.sawDamage())
                std::abort();
        }
    }

    QFile file(scratchPicture());
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        std::abort();
    file.write(bytes);
    file.close();
    engine::PictureCache cache;
    const engine::PictureCache::Picture picture = cache.load(scratchPicture(), QSizeF(200, 150));
    if ((picture.problem == engine::PictureProblem::None) != bool(picture.bytes))
        std::abort();
    return 0;
}
