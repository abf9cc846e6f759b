#include "engine/rtf/rtfpicture.h"

#include "engine/rtf/rtfreaderstate.h"
#include "engine/rtf/rtftokenizer.h"

#include <QBuffer>
#include <QImageReader>
#include <QPainter>

#include <algorithm>

namespace engine::rtf {

namespace {

// Larger pictures are not decoded: they would cost hundreds of megabytes
// and no document page can show them at that resolution anyway.
constexpr qint64 kMaxPixels = 40'000'000;

} // namespace

void PictureData::controlWord(Word word, int parameter)
{
    switch (word) {
    case Word::PngBlip:
        m_format = "png";
        break;
    case Word::JpegBlip:
        m_format = "jpeg";
        break;
    case Word::WmfBlip:
        m_metafile = "WMF";
        break;
    case Word::EmfBlip:
        m_metafile = "EMF";
        break;
    case Word::PictBlip:
        m_metafile = "PICT";
        break;
    case Word::PictureWidthGoal:
        m_widthGoalTwips = parameter;
        break;
    case Word::PictureHeightGoal:
        m_heightGoalTwips = parameter;
        break;
    case Word::PictureScaleX:
        m_scaleX = parameter;
        break;
    case Word::PictureScaleY:
        m_scaleY = parameter;
        break;
    default:
        break;
    }
}

void PictureData::appendHex(QByteArrayView text)
{
    for (char c : text) {
        const int value = hexValue(c);
        if (value < 0)
            continue; // blanks between the digits
        if (m_pendingNibble < 0) {
            m_pendingNibble = value;
        } else {
            m_bytes += char(m_pendingNibble * 16 + value);
            m_pendingNibble = -1;
        }
    }
}

void PictureData::appendBinary(QByteArrayView bytes)
{
    m_bytes.append(bytes);
}

QString metafileNote(const char *kind)
{
    return QStringLiteral("Grafik nicht darstellbar (%1)").arg(QLatin1String(kind));
}

namespace {

constexpr qreal kNotePixelsPerUnit = 3; // sharp enough in print
// However large the frame a writer gives a metafile (\picwgoal up to
// 32767 twips, \picscalex up to 1000 %), the note is drawn with no more
// pixels a side than this: a frame of metres would otherwise ask for
// gigabytes and give no image at all.
constexpr qreal kMaxNotePixels = 3000;

// The size in screen units a note of the picture's size takes.
QSizeF noteSize(QSizeF sizeScreen)
{
    if (sizeScreen.width() < 40 || sizeScreen.height() < 16)
        return QSizeF(std::max<qreal>(sizeScreen.width(), 220), std::max<qreal>(sizeScreen.height(), 40));
    return sizeScreen;
}

// A frame of the picture's size with the note in its middle.
QImage noteImage(const QString &note, const QSizeF &size)
{
    const qreal pixelsPerUnit =
        std::min(kNotePixelsPerUnit, kMaxNotePixels / std::max(size.width(), size.height()));
    QImage image((size * pixelsPerUnit).toSize().expandedTo(QSize(1, 1)), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.scale(pixelsPerUnit, pixelsPerUnit);
    painter.setPen(QPen(QColor(120, 120, 120), 1));
    painter.drawRect(QRectF(QPointF(0.5, 0.5), size - QSizeF(1, 1)));
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(11);
    painter.setFont(font);
    painter.setPen(QColor(80, 80, 80));
    painter.drawText(QRectF(QPointF(4, 4), size - QSizeF(8, 8)), Qt::AlignCenter | Qt::TextWordWrap, note);
    return image;
}

} // namespace

PictureResult PictureData::decode() const
{
    PictureResult result;
    result.description = m_description;
    if (m_metafile && !m_format) {
        QSizeF size;
        if (m_widthGoalTwips > 0 && m_heightGoalTwips > 0)
            size = QSizeF(twipsToScreen(m_widthGoalTwips) * qBound(1, m_scaleX, 1000) / 100.0,
                          twipsToScreen(m_heightGoalTwips) * qBound(1, m_scaleY, 1000) / 100.0);
        result.sizeScreen = noteSize(size);
        result.image = noteImage(metafileNote(m_metafile), result.sizeScreen);
        result.unsupported = m_metafile;
        return result;
    }
    if (!m_format || m_bytes.isEmpty())
        return result;
    QByteArray bytes = m_bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, m_format);
    const QSize size = reader.size();
    if (!size.isValid() || qint64(size.width()) * size.height() > kMaxPixels)
        return result;
    if (!reader.read(&result.image))
        return result;
    // \picwgoal and \pichgoal give the shown size in twips, \picscalex and
    // \picscaley a percentage of it.
    const qreal scaleX = qBound(1, m_scaleX, 1000) / 100.0;
    const qreal scaleY = qBound(1, m_scaleY, 1000) / 100.0;
    if (m_widthGoalTwips > 0 && m_heightGoalTwips > 0)
        result.sizeScreen =
            QSizeF(twipsToScreen(m_widthGoalTwips) * scaleX, twipsToScreen(m_heightGoalTwips) * scaleY);
    else if (m_scaleX != 100 || m_scaleY != 100)
        result.sizeScreen = QSizeF(result.image.width() * scaleX, result.image.height() * scaleY);
    return result;
}

} // namespace engine::rtf
