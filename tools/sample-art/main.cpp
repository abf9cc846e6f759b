// Draws the pictures of the sample catalogue into a staged installation:
//   sample-art <layers.json> <installation folder> [<customRTFs/index.txt>]
// For every measure: the preview and report pictures of both text bases
// (file names from layers.json, as dataset.ini names them), "Ap.jpg" and
// "Td.jpg" in data/<ID>/; images/Muster.jpg and images/Bullet.bmp; and a
// preview picture for every custom text of the index in customRTFs/.

#include "extras.h"
#include "facts.h"
#include "schematics.h"
#include "sections.h"

#include "app/customtexts.h"
#include "app/textfiles.h"

#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <cstdio>
#include <functional>

namespace {

using Painter = std::function<void(QPainter &)>;

// Renders into a width × height image on white. The painter scales uniformly by width /
// logicalWidth, so the drawing code always works in a logicalWidth-wide unit space. Example: a
// 360-pixel preview with logicalWidth 600 scales by 0.6, so 600 × 600 units fill it. The painter
// lives in its own scope so it ends before the image is saved. The format follows the file suffix,
// at quality 88, and a failed write throws.
void save(const QString &path, int width, int height, double logicalWidth, const Painter &paint)
{
    QImage img(width, height, QImage::Format_RGB32);
    img.fill(Qt::white);
    {
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::TextAntialiasing);
        p.scale(width / logicalWidth, width / logicalWidth);
        paint(p);
    }
    if (!img.save(path, nullptr, 88))
        throw std::runtime_error("cannot write " + path.toStdString());
}

// "layers" and "window" get their own drawings, and every other kind, the empty one included, is
// drawn as a services scheme.
void drawState(QPainter &p, const MeasureFacts &m, bool after, PictureBase base)
{
    if (m.kind == QLatin1String("layers"))
        drawLayerSection(p, m, after, base);
    else if (m.kind == QLatin1String("window"))
        drawWindowSection(p, m, after, base);
    else
        drawServiceScheme(p, m, after, base);
}

// Writes eight state pictures, then Ap.jpg and Td.jpg at 600 × 400. The state pictures are four
// previews at 360 px and four reports at 600 px, one for each base and before/after pair. Their
// file names come from facts.pictures by caption.
void drawMeasure(const ArtFacts &facts, const MeasureFacts &m, const QString &folder)
{
    // mkpath also creates any missing parent folders, such as data/.
    QDir().mkpath(folder);
    struct Kind {
        QString caption;
        int size;
        PictureBase base;
        bool after;
    };
    const Kind kinds[] = {
        {"VorschauISFP1", 360, PictureBase::Isfp, false}, {"VorschauISFP2", 360, PictureBase::Isfp, true},
        {"VorschauBBSR1", 360, PictureBase::Bbsr, false}, {"VorschauBBSR2", 360, PictureBase::Bbsr, true},
        {"ReportISFP1", 600, PictureBase::Isfp, false},   {"ReportISFP2", 600, PictureBase::Isfp, true},
        {"ReportBBSR1", 600, PictureBase::Bbsr, false},   {"ReportBBSR2", 600, PictureBase::Bbsr, true},
    };
    for (const Kind &k : kinds)
        save(folder + facts.pictures.value(k.caption), k.size, k.size, 600,
             [&](QPainter &p) { drawState(p, m, k.after, k.base); });
    save(folder + "Ap.jpg", 600, 400, 600, [&](QPainter &p) {
        m.kind == QLatin1String("layers") ? drawLayerDetail(p, m) : drawEquipmentDetail(p, m);
    });
    save(folder + "Td.jpg", 600, 400, 600, [&](QPainter &p) { drawUValueChart(p, m); });
}

// Each entry with a file base name gets a 600 × 400 cover named after it, and entries without one
// are skipped. The group title is passed with its braces removed and surrounding whitespace
// trimmed.
void drawCustomTexts(const QString &index, const QString &folder)
{
    QDir().mkpath(folder);
    for (const CustomGroup &group : parseCustomTextIndex(readTextFile(index, false)))
        for (const CustomTextEntry &entry : group.entries)
            if (!entry.fileBaseName.isEmpty())
                save(folder + entry.fileBaseName + ".jpg", 600, 400, 600, [&](QPainter &p) {
                    drawCustomTextCover(
                        p, QString(group.title).remove(QLatin1Char('{')).remove(QLatin1Char('}')).trimmed(),
                        entry.displayName);
                });
}

} // namespace

int main(int argc, char **argv)
{
    // This must be set before QGuiApplication is built, so painting and fonts work without a
    // display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    // Exits with 2 on wrong usage, 1 on any exception and 0 on success.
    if (argc < 3) {
        std::fprintf(stderr,
                     "usage: sample-art <layers.json> <installation folder> [<customRTFs/index.txt>]\n");
        return 2;
    }
    try {
        const ArtFacts facts = loadArtFacts(QString::fromLocal8Bit(argv[1]));
        // The trailing slash lets the later string concatenations form valid paths.
        const QString stage = QDir(QString::fromLocal8Bit(argv[2])).absolutePath() + "/";
        for (const MeasureFacts &m : facts.measures)
            drawMeasure(facts, m, stage + "data/" + m.id + "/");
        QDir().mkpath(stage + "images");
        // Muster.jpg is written at JPEG quality 90, and Bullet.bmp is forced to BMP. Either
        // failure aborts the whole run.
        if (!titlePicture().save(stage + "images/Muster.jpg", nullptr, 90) ||
            !bulletPicture().save(stage + "images/Bullet.bmp", "BMP"))
            throw std::runtime_error("cannot write the pictures of " + (stage + "images").toStdString());
        // Custom text covers are drawn only when a third argument is given.
        if (argc > 3)
            drawCustomTexts(QString::fromLocal8Bit(argv[3]), stage + "customRTFs/");
        std::printf("sample-art: pictures of %d measures written to %s\n", int(facts.measures.size()),
                    qPrintable(stage));
    } catch (const std::exception &e) {
        std::fprintf(stderr, "sample-art: %s\n", e.what());
        return 1;
    }
    return 0;
}
