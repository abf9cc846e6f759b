#include "engine/paint/pdfexport.h"

#include "engine/fileopening.h"
#include "engine/paint/pagepainter.h"
#include "engine/paint/pdfmetadata.h"
#include "engine/layout/picturecache.h"

#include <QCache>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>

namespace engine {
namespace {

constexpr int kPdfResolution = 1200;

QPageLayout pageLayoutOf(const PreparedPage &page)
{
    const QPageSize size(page.sizeMm, QPageSize::Millimeter);
    const QPageLayout::Orientation orientation =
        page.sizeMm.width() > page.sizeMm.height() ? QPageLayout::Landscape : QPageLayout::Portrait;
    // QPageSize stores portrait sizes; the orientation turns it back.
    return QPageLayout(size, orientation, QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
}

// Decodes the pictures of the pages for the PDF and reduces them to the
// resolution limit. A few recent results are kept: a picture shown on many
// pages (a logo) then stays the same image, which the PDF stores once,
// while a long report of different photos never holds more than a few
// decoded pictures in memory.
class PdfPictures {
public:
    explicit PdfPictures(int maxDpi) : m_maxDpi(maxDpi), m_decoded(kKept), m_reduced(kKept) {}

    QImage decoded(const PreparedPicture &picture)
    {
        if (!picture.encoded)
            return picture.image;
        const auto key = reinterpret_cast<quintptr>(picture.encoded.get());
        if (const QImage *found = m_decoded.object(key))
            return *found;
        const QImage image = pictureImage(picture);
        m_decoded.insert(key, new QImage(image));
        return image;
    }

    QImage reduced(const QImage &image, const QSizeF &placedUnits)
    {
        if (m_maxDpi <= 0)
            return image;
        const QSize target = downsampledSize(image.size(), placedUnits, m_maxDpi);
        if (target == image.size())
            return image;
        const QString key =
            QStringLiteral("%1|%2x%3").arg(image.cacheKey()).arg(target.width()).arg(target.height());
        if (const QImage *found = m_reduced.object(key))
            return *found;
        const QImage result = image.scaled(target, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        m_reduced.insert(key, new QImage(result));
        return result;
    }

private:
    static constexpr int kKept = 8;
    int m_maxDpi;
    QCache<quintptr, QImage> m_decoded;
    QCache<QString, QImage> m_reduced;
};

} // namespace

ExportResult exportPdf(const PreparedDocument &document, const QString &path, const PdfExportOptions &options)
{
    const QString failure = QStringLiteral("Die PDF-Datei \"%1\" konnte nicht geschrieben werden.").arg(path);
    if (document.pages.empty())
        return {false, QStringLiteral("Es gibt keine Seiten zum Exportieren.")};
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return {false, failure};
    {
        QPdfWriter writer(&file);
        writer.setResolution(kPdfResolution);
        writer.setCreator(options.creator);
        const QString title = document.title.isEmpty() ? options.creator : document.title;
        writer.setTitle(title);
        writer.setDocumentXmpMetadata(pdfXmpMetadata(title, document.author, options.creator));
        writer.setPageLayout(pageLayoutOf(document.pages.front()));
        QPainter painter;
        if (!painter.begin(&writer))
            return {false, failure};
        PdfPictures pictures(options.maxPictureDpi);
        PagePaintOptions paintOptions;
        paintOptions.pictureSource = [&pictures](const PreparedPicture &picture) {
            return pictures.decoded(picture);
        };
        paintOptions.pictureFilter = [&pictures](const QImage &image, const QSizeF &placed) {
            return pictures.reduced(image, placed);
        };
        const int pageCount = int(document.pages.size());
        for (int index = 0; index < pageCount; ++index) {
            if (index > 0) {
                writer.setPageLayout(pageLayoutOf(document.pages[index]));
                writer.newPage();
            }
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
    return [options](const PreparedDocument &document, const QString &path) {
        return exportPdf(document, path, options);
    };
}

} // namespace engine
