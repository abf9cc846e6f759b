/*
 * Tests customTextPicture and customTextPictureJpeg. A one-line RTF is drawn with the program's
 * templates and checked for its size and for where the text falls. The same RTF is then checked as
 * a JPEG through its header. Two inputs that cannot be drawn must give no JPEG and a problem
 * message naming the cause.
 */
#include "generation/customtextpicture.h"

#include "app/appstate.h"

#include <QBuffer>
#include <QImageReader>
#include <gtest/gtest.h>

namespace {

// Both callers pass a report directory ending in a slash, the form the template path is built
// from.
AppState withTemplates(const QString &reportDir = QStringLiteral(BRIXTAL_TEMPLATES "/"))
{
    AppState state;
    state.dirs.report = reportDir;
    state.print.fontSize = 10;
    return state;
}

// Dark pixels in a band of rows: where text was drawn.
int darkPixels(const QImage &image, int fromRow, int toRow)
{
    int dark = 0;
    // Rows fromRow up to toRow - 1 across the full width; a pixel counts as dark when its gray
    // value is below 128. With a 440-row picture, rows 200 to 439 make up the band checked below.
    for (int y = fromRow; y < toRow; ++y)
        for (int x = 0; x < image.width(); ++x)
            dark += qGray(image.pixel(x, y)) < 128;
    return dark;
}

} // namespace

// The top of the first page at the preview panel's proportions, text from
// its first line on; what cannot be drawn says why.
TEST(CustomTextPicture, ShowsTheTopOfTheFirstPage)
{
    QString problem;
    const QByteArray rtf =
        "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}\\f0 Erste Zeile des eigenen Textes\\par}";
    const QImage picture = customTextPicture(withTemplates(), rtf, &problem);
    ASSERT_FALSE(picture.isNull()) << problem.toStdString();
    EXPECT_EQ(picture.size(), QSize(924, 440));
    EXPECT_GT(darkPixels(picture, 0, 60), 100) << "the first line stands at the top";
    // The band from row 200 down is checked for no dark pixels at all, so a line drawn lower than
    // expected or a second copy of the text fails here.
    EXPECT_EQ(darkPixels(picture, 200, 440), 0) << "one short line, nothing below it";

    const QByteArray jpeg = customTextPictureJpeg(withTemplates(), rtf, &problem);
    QBuffer buffer;
    buffer.setData(jpeg);
    // QImageReader takes the format and size from the JPEG's header, so the stored picture keeps
    // the 924×440 of the drawn one.
    QImageReader reader(&buffer);
    EXPECT_EQ(reader.format(), "jpeg");
    EXPECT_EQ(reader.size(), QSize(924, 440));

    const struct {
        const char *name;
        AppState state;
        QByteArray rtf;
        const char *problem;
    } failing[] = {
        {"no RTF", withTemplates(), "%PDF-1.7", "RTF"},
        {"no template", withTemplates(QStringLiteral("/gibt/es/nicht/")), rtf, "RTF_Import.fr3"},
    };
    for (const auto &f : failing) {
        SCOPED_TRACE(f.name);
        // Cleared before each case, so a message left by an earlier call cannot satisfy the check.
        problem.clear();
        EXPECT_TRUE(customTextPictureJpeg(f.state, f.rtf, &problem).isEmpty());
        EXPECT_TRUE(problem.contains(QLatin1String(f.problem))) << problem.toStdString();
    }
}
