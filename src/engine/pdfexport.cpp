/*
 * Writes a prepared document as a PDF through Qt's PDF writer, one PDF page per prepared page,
 * each with its own size and orientation. exportPdf paints each page with paintPreparedPage and
 * passes pictures through a PictureReducer. The file goes through a QSaveFile, so it replaces the
 * target only after the painter has finished. pdfExporter binds fixed options into a
 * DocumentExporter.
 */
#include "engine/pdfexport.h"

#include "engine/fileopening.h"
#include "engine/pagepainter.h"
#include "engine/picturecache.h"

#include <QHash>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>

namespace engine {
namespace {

// Dots per inch of the writer's paint device, set before painting begins.
constexpr int kPdfResolution = 1200;

QPageLayout pageLayoutOf(const PreparedPage &page)
{
    const QPageSize size(page.sizeMm, QPageSize::Millimeter);
    // Wider than tall is landscape; a square page is portrait.
    const QPageLayout::Orientation orientation = page.sizeMm.width() > page.sizeMm.height()
                                                     ? QPageLayout::Landscape
                                                     : QPageLayout::Portrait;
    // QPageSize stores portrait sizes; the orientation turns it back.
    return QPageLayout(size, orientation, QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
}

// Reduces pictures to the resolution limit. The reduced copy of one picture
// is reused for every page that shows it at the same size, so that the PDF
// stores it once.
class PictureReducer {
public:
    explicit PictureReducer(int maxDpi) : m_maxDpi(maxDpi) {}

    QImage operator()(const QImage &image, const QSizeF &placedUnits)
    {
        // With no limit (maxDpi 0 or less), or a picture already small enough, the picture itself
        // is returned.
        if (m_maxDpi <= 0)
            return image;
        const QSize target = downsampledSize(image.size(), placedUnits, m_maxDpi);
        if (target == image.size())
            return image;
        // The key pairs the picture's cache key with the target size, so one picture shown at two
        // sizes gives two copies.
        const QString key = QStringLiteral("%1|%2x%3").arg(image.cacheKey()).arg(target.width()).arg(target.height());
        auto found = m_reduced.constFind(key);
        if (found == m_reduced.constEnd())
            found = m_reduced.insert(key, image.scaled(target, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
        return *found;
    }

private:
    int m_maxDpi;
    QHash<QString, QImage> m_reduced;
};

} // namespace

ExportResult exportPdf(const PreparedDocument &document, const QString &path, const PdfExportOptions &options)
{
    const QString failure = QStringLiteral("Die PDF-Datei \"%1\" konnte nicht geschrieben werden.").arg(path);
    if (document.pages.empty())
        return {false, QStringLiteral("Es gibt keine Seiten zum Exportieren.")};
    // An uncommitted QSaveFile is discarded when it goes out of scope, so every early return below
    // leaves a file already at path untouched.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return {false, failure};
    {
        // Writer and painter live in this block so that they are gone before commit() finishes the
        // file.
        QPdfWriter writer(&file);
        writer.setResolution(kPdfResolution);
        writer.setCreator(options.creator);
        writer.setTitle(document.title.isEmpty() ? options.creator : document.title);
        // The first page's layout is set before begin(), which starts that page; later pages set
        // theirs before newPage().
        writer.setPageLayout(pageLayoutOf(document.pages.front()));
        QPainter painter;
        if (!painter.begin(&writer))
            return {false, failure};
        PictureReducer reducer(options.maxPictureDpi);
        PagePaintOptions paintOptions;
        paintOptions.pictureFilter = [&reducer](const QImage &image, const QSizeF &placed) {
            return reducer(image, placed);
        };
        const int pageCount = int(document.pages.size());
        for (int index = 0; index < pageCount; ++index) {
            if (index > 0) {
                writer.setPageLayout(pageLayoutOf(document.pages[index]));
                writer.newPage();
            }
            // save/restore keeps one page's scaling from adding to the next.
            painter.save();
            scalePainterToUnits(painter, writer);
            paintPreparedPage(painter, document.pages[index], index, pageCount, paintOptions);
            painter.restore();
        }
        if (!painter.end())
            return {false, failure};
    }
    if (!file.commit())
        return {false, failure};
    if (options.openAfterExport)
        openExportedFile(path);
    return {true, {}};
}

DocumentExporter pdfExporter(const PdfExportOptions &options)
{
    // options are copied into the exporter, so it does not depend on the caller's object.
    return [options](const PreparedDocument &document, const QString &path) {
        return exportPdf(document, path, options);
    };
}

} // namespace engine
