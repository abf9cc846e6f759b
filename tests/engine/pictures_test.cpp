#include "enginetestsupport.h"

#include "engine/decodermessages.h"
#include "engine/layout/jpegphoto.h"
#include "engine/layout/pngcheck.h"
#include "support/badpictures.h"

#include <QBuffer>
#include <QImage>
#include <QImageReader>
#include <gtest/gtest.h>
#include <utility>

using namespace enginetest;
using engine::PictureProblem;

namespace {

QImage photo(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, qRgb(x * 255 / width, y * 255 / height, 90));
    return image;
}

// A picture that compresses badly: its file is far larger than the part
// of it that is read to check its header and end.
QImage noise(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    quint32 state = 1;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            state = state * 1664525u + 1013904223u;
            image.setPixel(x, y, state >> 8);
        }
    return image;
}

// A JPEG whose frame header claims another size than its data holds.
QByteArray withClaimedSize(QByteArray jpeg, int width, int height)
{
    const qsizetype frame = jpeg.indexOf(QByteArrayView("\xFF\xC0", 2));
    jpeg[frame + 5] = char(height >> 8);
    jpeg[frame + 6] = char(height & 0xFF);
    jpeg[frame + 7] = char(width >> 8);
    jpeg[frame + 8] = char(width & 0xFF);
    return jpeg;
}

// A BMP whose header claims another size than its data holds.
QByteArray bmpClaimingSize(int width, int height)
{
    QByteArray bmp = encoded(photo(4, 4), "BMP");
    for (const auto &[offset, value] : {std::pair{18, width}, std::pair{22, height}})
        for (int i = 0; i < 4; ++i)
            bmp[offset + i] = char((value >> (8 * i)) & 0xFF);
    return bmp;
}

// A JPEG with an EXIF segment (right after its start) whose first image
// directory holds one orientation entry of the given type and value, in
// Intel or Motorola byte order.
QByteArray withOrientation(const QByteArray &jpeg, int orientation, bool motorola, int type = 3)
{
    QByteArray tiff;
    const auto put = [&](quint32 value, int size) {
        for (int i = 0; i < size; ++i)
            tiff += char((value >> (8 * (motorola ? size - 1 - i : i))) & 0xFF);
    };
    tiff += motorola ? "MM" : "II";
    put(42, 2);
    put(8, 4);      // the first directory follows the header
    put(1, 2);      // one entry
    put(0x0112, 2); // orientation
    put(quint32(type), 2);
    put(1, 4); // one value
    put(quint32(orientation), 2);
    put(0, 2);
    put(0, 4); // no further directory
    const QByteArray payload = QByteArray("Exif\0\0", 6) + tiff;
    const int length = int(payload.size()) + 2;
    return jpeg.left(2) + QByteArray("\xFF\xE1", 2) + char(length >> 8) + char(length & 0xFF) + payload +
           jpeg.mid(2);
}

// The picture of one frame of 200 x 150 units once the page is prepared.
engine::PreparedPicture preparedPicture(const QTemporaryDir &dir, const QString &path)
{
    engine::Report report;
    loadXml(report, dir,
            pageTemplate("<masterdata name=\"M\" height=\"200\">"
                         "<picture name=\"Bild\" width=\"200\" height=\"150\"/></masterdata>"));
    report.setPictureFile("Bild", path);
    EXPECT_TRUE(report.prepare());
    return itemsNamed(report.preparedDocument().pages.at(0), "Bild").at(0)->picture;
}

} // namespace

// A picture file that cannot be drawn whole is known as such when the pages
// are prepared, from its header and end, and its frame stays empty; sound
// pictures, a photo with bytes after its end among them, are kept.
TEST(Pictures, EachBadFileIsKnownWhenPagesArePrepared)
{
    QTemporaryDir dir;
    const QByteArray jpeg = encoded(photo(320, 240), "JPG");
    const QByteArray png = encoded(photo(320, 240), "PNG");
    const QByteArray largeJpeg = encoded(noise(700, 500), "JPG");
    const QByteArray largePng = encoded(noise(400, 300), "PNG");
    ASSERT_GT(largeJpeg.size(), 150 * 1024);
    ASSERT_GT(largePng.size(), 150 * 1024);
    const QByteArray trailer(200 * 1024, 'x');
    struct Case {
        const char *name;
        QByteArray content; // empty name: no file at all
        PictureProblem problem;
    };
    const Case cases[] = {
        {"fehlt.jpg", {}, PictureProblem::Missing},
        {"leer.jpg", "", PictureProblem::NotAPicture},
        {"text.jpg", "Das ist kein Bild, sondern eine Notiz.\r\n", PictureProblem::NotAPicture},
        {"halb.jpg", jpeg.left(jpeg.size() / 2), PictureProblem::Incomplete},
        {"ohneende.jpg", jpeg.chopped(2), PictureProblem::Incomplete},
        {"halb.png", png.left(png.size() / 2), PictureProblem::Incomplete},
        {"riesig.jpg", withClaimedSize(jpeg, 65000, 65000), PictureProblem::TooLarge},
        {"riesig.bmp", bmpClaimingSize(12000, 12000), PictureProblem::TooLarge},
        {"gut.jpg", jpeg, PictureProblem::None},
        {"anhang.jpg", jpeg + QByteArray(300, 'x'), PictureProblem::None},
        {"gut.png", png, PictureProblem::None},
        {"gross.jpg", largeJpeg, PictureProblem::None},
        {"gross-halb.jpg", largeJpeg.left(largeJpeg.size() / 2), PictureProblem::Incomplete},
        {"gross-anhang.jpg", largeJpeg + trailer, PictureProblem::None},
        {"gross-halb-anhang.jpg", largeJpeg.left(largeJpeg.size() / 2) + trailer, PictureProblem::Incomplete},
        {"gross.png", largePng, PictureProblem::None},
        {"gross-halb.png", largePng.left(largePng.size() / 2), PictureProblem::Incomplete},
        {"gross-anhang.png", largePng + trailer, PictureProblem::None},
    };
    std::vector<Case> all(std::begin(cases), std::end(cases));
    // Files whose header and end look sound, but whose data does not decode
    // whole, or which are of a kind nothing here draws.
    const std::vector<testsupport::BadPicture> bad = testsupport::badPictures();
    for (const testsupport::BadPicture &b : bad)
        all.push_back({b.name, b.bytes, b.problem});
    for (const Case &c : all) {
        SCOPED_TRACE(c.name);
        const QString path = c.problem == PictureProblem::Missing ? dir.filePath(c.name)
                                                                   : writeFile(dir, c.name, c.content);
        const engine::PreparedPicture picture = preparedPicture(dir, path);
        EXPECT_EQ(picture.problem, c.problem);
        EXPECT_EQ(engine::pictureImage(picture).isNull(), c.problem != PictureProblem::None);
    }
}

// What the decoders say of a broken picture is kept from standard error
// while it is checked, and tells whether the data was broken; a harmless
// remark (a broken colour profile) does not make a picture damaged.
TEST(Pictures, DecoderComplaintsAreCaughtAndJudged)
{
    for (const testsupport::BadPicture &b : testsupport::badPictures()) {
        if (QByteArray(b.name).endsWith(".jpg") && b.problem == PictureProblem::Damaged) {
            SCOPED_TRACE(b.name);
            QBuffer buffer;
            buffer.setData(b.bytes);
            buffer.open(QIODevice::ReadOnly);
            engine::DecoderMessageCapture capture;
            QImageReader(&buffer).read();
            EXPECT_FALSE(capture.messages().isEmpty());
            EXPECT_TRUE(capture.sawDamage());
        }
    }
    engine::DecoderMessageCapture capture;
    capture.add("Corrupt JPEG data: bad ICC marker");
    capture.add("libpng warning: iCCP: known incorrect sRGB profile");
    EXPECT_FALSE(capture.sawDamage());
}

// A sound PNG passes the check of its data in every colour type, depth and
// with interlacing; broken ones do not.
TEST(Pictures, PngDataIsCheckedWithoutDecoding)
{
    const QImage image = photo(37, 23);
    std::vector<QImage> sound{image, image.convertToFormat(QImage::Format_Grayscale8),
                              image.convertToFormat(QImage::Format_ARGB32),
                              image.convertToFormat(QImage::Format_Indexed8),
                              image.convertToFormat(QImage::Format_Mono),
                              image.convertToFormat(QImage::Format_RGBA64)};
    for (const QImage &picture : sound) {
        SCOPED_TRACE(int(picture.format()));
        QBuffer buffer;
        buffer.setData(encoded(picture, "PNG"));
        buffer.open(QIODevice::ReadOnly);
        EXPECT_EQ(engine::checkPng(buffer), engine::PngCheck::Sound);
    }
    const QByteArray png = encoded(image, "PNG");
    const struct {
        const char *name;
        QByteArray bytes;
        engine::PngCheck check;
    } cases[] = {
        {"no PNG", "GIF89a", engine::PngCheck::NotPng},
        {"cut short", png.left(png.size() - 20), engine::PngCheck::Incomplete},
        {"no end chunk", png.left(png.size() - 12), engine::PngCheck::Incomplete},
        {"bytes after the end", png + "Anhang", engine::PngCheck::Sound},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QBuffer buffer;
        buffer.setData(c.bytes);
        buffer.open(QIODevice::ReadOnly);
        EXPECT_EQ(engine::checkPng(buffer), c.check);
    }
}

// Whether a picture fits the decoders' memory limit depends on the size it
// is read at: a JPEG is reduced in eighths while decoding and a PNG row by
// row, so a photo far larger than the limit in full still fits a small
// frame; a BMP is read whole.
TEST(Pictures, LargePicturesAreMeasuredAtTheSizeTheyAreReadAt)
{
    QTemporaryDir dir;
    const QImage large = photo(1200, 960); // 4.6 megabytes decoded in full
    const int previousLimit = QImageReader::allocationLimit();
    QImageReader::setAllocationLimit(2);
    for (const char *format : {"JPG", "PNG", "BMP"}) {
        SCOPED_TRACE(format);
        const QString path = writeFile(dir, QStringLiteral("gross.") + format, encoded(large, format));
        const engine::PreparedPicture picture = preparedPicture(dir, path);
        const QImage shown = engine::pictureImage(picture);
        if (QByteArray(format) == "BMP") {
            EXPECT_EQ(picture.problem, PictureProblem::TooLarge);
            EXPECT_TRUE(shown.isNull());
        } else {
            EXPECT_EQ(picture.problem, PictureProblem::None);
            EXPECT_EQ(shown.size(), QSize(391, 313));
        }
    }
    QImageReader::setAllocationLimit(previousLimit);
}

// The end marker is looked for after the first scan: the end of a preview
// inside a header segment does not make a photo cut short complete.
TEST(Pictures, AJpegsOwnEndIsTheOneAfterItsScan)
{
    const QByteArray jpeg = encoded(photo(64, 48), "JPG");
    EXPECT_TRUE(engine::isCompleteJpeg(jpeg));
    QByteArray preview = encoded(photo(8, 6), "JPG");
    const QByteArray segment =
        QByteArray("\xFF\xE1", 2) + char((preview.size() + 2) >> 8) + char((preview.size() + 2) & 0xFF) + preview;
    const QByteArray withPreview = jpeg.left(2) + segment + jpeg.mid(2);
    EXPECT_TRUE(engine::isCompleteJpeg(withPreview));
    EXPECT_FALSE(engine::isCompleteJpeg(withPreview.left(withPreview.size() - 40)));
    EXPECT_FALSE(engine::isCompleteJpeg(preview.left(2) + QByteArray("\xFF\xD9", 2)));
    EXPECT_FALSE(engine::isCompleteJpeg("Kein JPEG"));
}

// A photo's EXIF orientation is read as Qt's reader reads it: a photo to be
// shown turned or mirrored is decoded, turned and kept (across the frame
// when it is turned by a quarter); one that is upright, says nothing or
// says something invalid keeps its file and its size.
TEST(Pictures, PhotosAreTurnedAsTheirOrientationSays)
{
    QTemporaryDir dir;
    const QByteArray jpeg = encoded(photo(320, 240), "JPG");
    struct Case {
        const char *name;
        QByteArray content;
        int orientation; // as inspectJpeg reads it
        QSize shown;     // the prepared picture's pixel size
    };
    const Case cases[] = {
        {"ohne.jpg", jpeg, 1, QSize(320, 240)},
        {"aufrecht.jpg", withOrientation(jpeg, 1, false), 1, QSize(320, 240)},
        {"rechts-intel.jpg", withOrientation(jpeg, 6, false), 6, QSize(240, 320)},
        {"links-motorola.jpg", withOrientation(jpeg, 8, true), 8, QSize(240, 320)},
        {"kopf.jpg", withOrientation(jpeg, 3, true), 3, QSize(320, 240)},
        {"gespiegelt.jpg", withOrientation(jpeg, 2, false), 2, QSize(320, 240)},
        {"ungueltig.jpg", withOrientation(jpeg, 9, false), 1, QSize(320, 240)},
        {"falscher-typ.jpg", withOrientation(jpeg, 6, false, 4), 1, QSize(320, 240)},
        {"verzeichnis-ausserhalb.jpg", withOrientation(jpeg, 6, false).replace(16, 2, "\xFF\x7F"), 1,
         QSize(320, 240)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = writeFile(dir, c.name, c.content);
        QBuffer buffer;
        buffer.setData(c.content);
        buffer.open(QIODevice::ReadOnly);
        const engine::JpegInspection inspection = engine::inspectJpeg(buffer);
        EXPECT_EQ(inspection.orientation, c.orientation);
        QImageReader reader(path);
        reader.setAutoTransform(true);
        EXPECT_EQ(reader.transformation() != QImageIOHandler::TransformationNone, c.orientation != 1);

        const engine::PreparedPicture picture = preparedPicture(dir, path);
        EXPECT_EQ(picture.problem, PictureProblem::None);
        EXPECT_EQ(picture.pixelSize, c.shown);
        EXPECT_EQ(picture.encoded->isFile(), c.orientation == 1);
        EXPECT_EQ(engine::pictureImage(picture).size(), c.shown);
    }
}
