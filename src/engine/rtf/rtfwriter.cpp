#include "engine/rtf/rtfwriter.h"

#include "engine/layout/jpegphoto.h"
#include "engine/rtf/rtfcodepage.h"

#include <QBuffer>
#include <QFont>
#include <QImage>
#include <QImageWriter>
#include <QTextBlockFormat>
#include <QTextCharFormat>

#include <algorithm>
#include <cmath>

namespace engine::rtf {

namespace {

QByteArray number(long long value)
{
    return QByteArray::number(value);
}

QByteArray hexLines(const QByteArray &bytes)
{
    const QByteArray hex = bytes.toHex();
    QByteArray out;
    out.reserve(hex.size() + hex.size() / 64 + 2);
    // Every byte becomes two hex digits, and each line of 128 digits (64 bytes) is preceded by
    // CRLF, so the data starts on a fresh line after the picture's control words.
    for (qsizetype i = 0; i < hex.size(); i += 128) {
        out += "\r\n";
        out += hex.mid(i, 128);
    }
    return out;
}

// \sl and \slmult: a height in 240ths of a line with \slmult1, else
// twips (at least that much, or exactly where negative). Single spacing
// is RTF's default and written as nothing.
QByteArray lineSpacing(const QTextBlockFormat &format)
{
    if (!format.hasProperty(QTextFormat::LineHeight))
        return {};
    const qreal height = format.lineHeight();
    switch (format.lineHeightType()) {
    case QTextBlockFormat::ProportionalHeight:
        // At 100 per cent, RTF's single spacing, nothing is written; 150 per cent gives
        // \sl360\slmult1.
        if (height <= 0 || qFuzzyCompare(height, 100))
            return {};
        return "\\sl" + number(std::lround(height * 240 / 100)) + "\\slmult1";
    case QTextBlockFormat::MinimumHeight:
        return height > 0 ? "\\sl" + number(screenToTwips(height)) + "\\slmult0" : QByteArray();
    case QTextBlockFormat::FixedHeight:
        // The minus sign marks an exact height; the reader turns a negative \sl back into
        // FixedHeight.
        return height > 0 ? "\\sl-" + number(screenToTwips(height)) + "\\slmult0" : QByteArray();
    default:
        // Extra distance between lines has no counterpart in RTF.
        return {};
    }
}

QByteArray pictureGroup(const char *blip, QSize pixels, QSizeF sizeTwips, const QByteArray &bytes)
{
    // \picw and \pich give the pixel size of the encoded data, while \picwgoal and \pichgoal give
    // the shown size in twips, rounded to whole numbers.
    return QByteArray("{\\pict") + blip + "\\picw" + number(pixels.width()) + "\\pich" + number(pixels.height()) +
           "\\picwgoal" + number(std::lround(sizeTwips.width())) + "\\pichgoal" +
           number(std::lround(sizeTwips.height())) + hexLines(bytes) + "}";
}

} // namespace

int screenToTwips(qreal screenUnits)
{
    return int(std::lround(screenUnits * kTwipsPerScreenUnit));
}

int mmToTwips(qreal mm)
{
    // Twips are 1/1440 inch, so 25.4 mm gives 1440.
    return int(std::lround(mm / kMillimetresPerInch * kTwipsPerInch));
}

QByteArray escapeText(const QString &text)
{
    QByteArray out;
    out.reserve(text.size() + 8);
    for (QChar qc : text) {
        const char16_t c = qc.unicode();
        switch (c) {
        case u'\\':
            out += "\\\\";
            continue;
        case u'{':
            out += "\\{";
            continue;
        case u'}':
            out += "\\}";
            continue;
        case u'\t':
            out += "\\tab ";
            continue;
        case u'\n':
        case 0x2028:
            out += "\\line ";
            continue;
        case 0x00A0:
            out += "\\~";
            continue;
        case 0x00AD:
            // Break points: most were put there by our own hyphenation for
            // our line widths. A word processor sets other lines and
            // hyphenates German itself (\hyphauto in the header).
            continue;
        case 0x2011:
            out += "\\_";
            continue;
        default:
            break;
        }
        // Tab, line feed and U+2028 were handled above; other C0 and C1 control characters are
        // dropped.
        if (c < 0x20 || (c >= 0x7F && c < 0xA0) || c == QChar::ObjectReplacementCharacter)
            continue; // control characters and object markers are no text
        if (c < 0x80) {
            out += char(c);
            continue;
        }
        const int byte = windows1252Byte(c);
        // A byte of 0x80 or more is written as a two-digit escape: 0xE4 becomes \'e4.
        if (byte >= 0x80) {
            out += "\\'" + QByteArray::number(byte, 16).rightJustified(2, '0');
            continue;
        }
        // \u takes a signed 16-bit number; readers without Unicode show the '?'.
        out += "\\u" + number(static_cast<int16_t>(c)) + '?';
    }
    return out;
}

Writer::Writer() = default;

int Writer::fontIndex(const QString &family, const QString &alternative)
{
    // An empty family becomes Arial, so every run names a font.
    const QString name = family.isEmpty() ? QStringLiteral("Arial") : family;
    const FontEntry entry{name, alternative == name ? QString() : alternative};
    // Entries are compared by family and alternative together. A repeated pair reuses its
    // position, which is the N of \fN in the font table.
    const auto found = std::find(m_fonts.begin(), m_fonts.end(), entry);
    if (found != m_fonts.end())
        return int(found - m_fonts.begin());
    m_fonts.push_back(entry);
    return int(m_fonts.size() - 1);
}

int Writer::colorIndex(const QColor &color)
{
    const QColor rgb = color.toRgb();
    // Colours are compared by rgb(), which ignores alpha. Indices start at 1 because the colour
    // table's first, empty entry stands for automatic.
    for (size_t i = 0; i < m_colors.size(); ++i)
        if (m_colors[i].rgb() == rgb.rgb())
            return int(i) + 1;
    m_colors.push_back(rgb);
    return int(m_colors.size());
}

QByteArray Writer::header(const QString &title, const QString &author, const QByteArray &stylesheet,
                          const QByteArray &info) const
{
    QByteArray out = "{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1031\\uc1\r\n{\\fonttbl";
    for (size_t i = 0; i < m_fonts.size(); ++i) {
        out += "{\\f" + number(qint64(i)) + "\\fnil\\fcharset0 " + escapeText(m_fonts[i].family);
        if (!m_fonts[i].alternative.isEmpty())
            out += "{\\*\\falt " + escapeText(m_fonts[i].alternative) + '}';
        out += ";}";
    }
    out += "}\r\n{\\colortbl;";
    for (const QColor &c : m_colors)
        out += "\\red" + number(c.red()) + "\\green" + number(c.green()) + "\\blue" + number(c.blue()) + ';';
    // The style sheet and the info entries come from the caller and are inserted as they are.
    out += "}\r\n" + stylesheet + m_lists.rtf() + "{\\*\\generator Brixtal;}";
    out += "{\\info{\\title " + escapeText(title) + '}';
    if (!author.isEmpty())
        out += "{\\author " + escapeText(author) + '}';
    // German text, hyphenated by the word processor as it sets its lines.
    out += info + "}\\hyphauto1\r\n";
    return out;
}

QByteArray Writer::charProperties(const QTextCharFormat &format, const QFont &font)
{
    const QStringList families = font.families();
    const QString alternative = families.size() > 1 ? families.at(1) : QString();
    QByteArray out = "\\f" + number(fontIndex(font.family(), alternative));
    qreal points = font.pointSizeF();
    // A font sized in pixels is converted to points; one with no size at all falls back to 10
    // points.
    if (points <= 0 && font.pixelSize() > 0)
        points = font.pixelSize() * kPointsPerInch / kScreenUnitsPerInch;
    if (points <= 0)
        points = 10;
    // \fs counts half-points, bounded to 1 to 1638 points; 10.5 points gives \fs21.
    out += "\\fs" + number(qBound(2L, std::lround(points * 2), 3276L));
    // Only weights above Medium, from DemiBold up, count as bold.
    if (font.weight() > QFont::Medium)
        out += "\\b";
    if (font.italic())
        out += "\\i";
    if (font.underline())
        out += "\\ul";
    if (font.strikeOut())
        out += "\\strike";
    if (format.verticalAlignment() == QTextCharFormat::AlignSuperScript)
        out += "\\super";
    else if (format.verticalAlignment() == QTextCharFormat::AlignSubScript)
        out += "\\sub";
    const QBrush foreground = format.foreground();
    // Black text is left automatic, so no colour table entry is made for it.
    if (foreground.style() != Qt::NoBrush && foreground.color().rgb() != QColor(Qt::black).rgb())
        out += "\\cf" + number(colorIndex(foreground.color()));
    const QBrush background = format.background();
    if (background.style() != Qt::NoBrush)
        out += "\\chcbpat" + number(colorIndex(background.color()));
    return out;
}

QByteArray Writer::paragraphProperties(const QTextBlockFormat &format, int extraLeftTwips,
                                       int extraBeforeTwips) const
{
    QByteArray out;
    // Only the horizontal bits count. Centre is tested before justify and right, and anything else
    // is written as \ql.
    const Qt::Alignment alignment = format.alignment() & Qt::AlignHorizontal_Mask;
    if (alignment & Qt::AlignHCenter)
        out += "\\qc";
    else if (alignment & Qt::AlignJustify)
        out += "\\qj";
    else if (alignment & (Qt::AlignRight | Qt::AlignTrailing))
        out += "\\qr";
    else
        out += "\\ql";
    // Each indent level counts as 40 screen units, added to the margin before conversion.
    // extraLeftTwips is added in twips afterwards, and a total of zero writes nothing.
    const int left = screenToTwips(format.leftMargin() + format.indent() * 40) + extraLeftTwips;
    if (left != 0)
        out += "\\li" + number(left);
    if (format.rightMargin() > 0)
        out += "\\ri" + number(screenToTwips(format.rightMargin()));
    if (format.textIndent() != 0)
        out += "\\fi" + number(screenToTwips(format.textIndent()));
    // Headings keep their level for Word's navigation pane and its PDF export.
    if (format.headingLevel() > 0)
        out += "\\outlinelevel" + number(qBound(0, format.headingLevel() - 1, 8));
    const int before = screenToTwips(format.topMargin()) + extraBeforeTwips;
    if (before > 0)
        out += "\\sb" + number(before);
    if (format.bottomMargin() > 0)
        out += "\\sa" + number(screenToTwips(format.bottomMargin()));
    return out + lineSpacing(format);
}

void Writer::setPictureOptions(bool enabled, int maxDpi, int jpegQuality)
{
    m_picturesEnabled = enabled;
    // The resolution is kept at 1 dpi or more, and the JPEG quality within 1 to 100.
    m_maxDpi = qMax(1, maxDpi);
    m_jpegQuality = qBound(1, jpegQuality, 100);
}

QByteArray Writer::picture(const QImage &image, QSizeF shownTwips)
{
    if (!m_picturesEnabled || image.isNull() || shownTwips.isEmpty())
        return {};
    // No page is larger than 22 inches; larger sizes are bounded so that the
    // pixel limits below stay in range.
    const QSizeF sizeTwips = shownTwips.boundedTo(QSizeF(31680, 31680));
    // The four most recent results are kept, keyed by the image's cache key and its bounded size,
    // so a picture repeated close together is encoded once. When the cache is full, the oldest
    // entry is dropped.
    for (const CachedPicture &cached : m_pictureCache)
        if (cached.key == image.cacheKey() && cached.size == sizeTwips)
            return cached.rtf;
    QByteArray rtf = encodePicture(image, sizeTwips);
    constexpr size_t kCachedPictures = 4;
    if (m_pictureCache.size() == kCachedPictures)
        m_pictureCache.pop_front();
    m_pictureCache.push_back(CachedPicture{image.cacheKey(), sizeTwips, rtf});
    return rtf;
}

QByteArray Writer::encodePicture(const QImage &image, QSizeF sizeTwips) const
{
    // The picture is shown at sizeTwips; pixels beyond the limit of that
    // size only make the file larger.
    const QSize limit(qMax(1, int(sizeTwips.width() / 1440 * m_maxDpi)),
                      qMax(1, int(sizeTwips.height() / 1440 * m_maxDpi)));
    QImage scaled = image;
    if (image.width() > limit.width() || image.height() > limit.height())
        scaled = image.scaled(limit, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    QByteArray encoded;
    QBuffer buffer(&encoded);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter imageWriter(&buffer, "png");
    // For PNG the quality is the inverse of the zlib effort: 50 encodes twice
    // as fast as the default for a few per cent more bytes.
    imageWriter.setQuality(50);
    // A failed encoding gives an empty result, which the caller caches like any other.
    if (!imageWriter.write(scaled))
        return {};
    return pictureGroup("\\pngblip", scaled.size(), sizeTwips, encoded);
}

std::optional<QByteArray> Writer::photo(const PreparedPicture &picture, QSizeF shownTwips)
{
    // Disabled pictures and empty sizes give an empty array; nullopt comes only when
    // preparedPhotoAsJpeg yields no JPEG.
    if (!m_picturesEnabled)
        return QByteArray();
    const std::optional<JpegPhoto> jpeg = preparedPhotoAsJpeg(picture, m_jpegQuality);
    if (!jpeg)
        return std::nullopt;
    if (shownTwips.isEmpty())
        return QByteArray();
    return pictureGroup("\\jpegblip", jpeg->size, shownTwips.boundedTo(QSizeF(31680, 31680)), jpegPhotoBytes(*jpeg));
}

} // namespace engine::rtf
