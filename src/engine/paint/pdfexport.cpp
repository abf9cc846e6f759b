#include "engine/paint/pdfexport.h"

#include "engine/fileopening.h"
#include "engine/filewriting.h"
#include "engine/paint/pagepainter.h"
#include "engine/paint/pdfmetadata.h"
#include "engine/layout/jpegphoto.h"
#include "engine/layout/picturecache.h"
#include "engine/paint/pdffinishing.h"

#include <QBuffer>
#include <QCache>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSet>
#include <map>
#include <tuple>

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

// The pictures of the pages for the PDF. A JPEG photo is painted as a
// stand-in and stored later as JPEG bytes (its own, or reduced once to the
// resolution limit), so photos are never decoded for the PDF. Other
// pictures (PNG drawings) are decoded, reduced to the resolution limit and
// stored losslessly by Qt. A picture shown on many pages (a logo) stays the
// same image, which the PDF stores once, while a long report of different
// pictures never holds more than a few decoded ones in memory.
class PdfPictures {
public:
    PdfPictures(int maxDpi, int jpegQuality)
        : m_maxDpi(maxDpi), m_jpegQuality(jpegQuality), m_decoded(kKept), m_reduced(kKept)
    {
    }

    QImage source(const PreparedPicture &picture)
    {
        if (!picture.encoded)
            return picture.image;
        const auto key = reinterpret_cast<quintptr>(picture.encoded.get());
        if (picture.pixelSize.isValid()) {
            const PhotoKey photoKey{key, picture.pixelSize.width(), picture.pixelSize.height()};
            const auto found = m_standIns.find(photoKey);
            if (found != m_standIns.end())
                return found->second;
            if (std::optional<JpegPhoto> photo = preparedPhotoAsJpeg(picture, m_jpegQuality)) {
                const QImage standIn = photoStandIn(int(m_photos.size()));
                m_photos.push_back(std::move(*photo));
                m_standIns.emplace(photoKey, standIn);
                m_standInKeys.insert(standIn.cacheKey());
                return standIn;
            }
        }
        if (const QImage *found = m_decoded.object(key))
            return *found;
        const QImage image = pictureImage(picture);
        m_decoded.insert(key, new QImage(image));
        return image;
    }

    QImage reduced(const QImage &image, const QSizeF &placedUnits)
    {
        if (m_maxDpi <= 0 || m_standInKeys.contains(image.cacheKey()))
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

    // The photos in the order of their stand-ins' numbers.
    const std::vector<JpegPhoto> &photos() const { return m_photos; }

private:
    using PhotoKey = std::tuple<quintptr, int, int>; // bytes, pixel width, pixel height
    static constexpr int kKept = 8;
    int m_maxDpi;
    int m_jpegQuality;
    QCache<quintptr, QImage> m_decoded;
    QCache<QString, QImage> m_reduced;
    std::map<PhotoKey, QImage> m_standIns;
    QSet<qint64> m_standInKeys;
    std::vector<JpegPhoto> m_photos;
};

} // namespace

ExportResult exportPdf(const PreparedDocument &document, const QString &path, const PdfExportOptions &options)
{
    if (document.pages.empty())
        return {false, QStringLiteral("Es gibt keine Seiten zum Exportieren."), {}};
    CheckedSaveFile file(path, QStringLiteral("Die PDF-Datei"));
    if (ExportResult opened = file.open(); !opened.ok)
        return opened;
    // Qt's PDF holds text, fonts and stand-ins for the photos, so it is
    // small; it is kept in memory until it is finished into the file.
    QByteArray painted;
    PdfPictures pictures(options.maxPictureDpi, options.jpegQuality);
    {
        QBuffer buffer(&painted);
        buffer.open(QIODevice::WriteOnly);
        QPdfWriter writer(&buffer);
        writer.setResolution(kPdfResolution);
        writer.setCreator(options.creator);
        const QString title = document.title.isEmpty() ? options.creator : document.title;
        writer.setTitle(title);
        writer.setDocumentXmpMetadata(pdfXmpMetadata(title, document.author, options.creator));
        writer.setPageLayout(pageLayoutOf(document.pages.front()));
        QPainter painter;
        if (!painter.begin(&writer))
            return file.fail(QStringLiteral("das PDF konnte nicht angelegt werden"));
        // Keeps the stand-ins' pixels exact, and drawings free of JPEG artefacts.
        painter.setRenderHint(QPainter::LosslessImageRendering);
        PagePaintOptions paintOptions;
        paintOptions.pictureSource = [&pictures](const PreparedPicture &picture) {
            return pictures.source(picture);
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
            return file.fail(QStringLiteral("das PDF konnte nicht abgeschlossen werden"));
    }
    QString reason;
    if (!finishPdf(painted, pictures.photos(), document, file, &reason))
        return file.fail(reason);
    if (ExportResult written = file.commit(); !written.ok)
        return written;
    if (options.openAfterExport)
        openExportedFile(path);
    return {true, {}, {}};
}

DocumentExporter pdfExporter(const PdfExportOptions &options)
{
    return [options](const PreparedDocument &document, const QString &path) {
        return exportPdf(document, path, options);
    };
}

} // namespace engine
