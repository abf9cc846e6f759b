/*
 * Writes a page's PDF content stream by hand into a byte buffer. The constructor opens a graphics
 * state whose matrix maps screen units with y downwards onto the page; fill, stroke, image and
 * glyphs then append operators, each drawing bracketed in its own q/Q where it sets a clip or
 * colour. mark wraps what follows in marked-content sections, registering each numbered section
 * with the PdfStructure for the page, and finish closes the open section and the opening graphics
 * state and returns the bytes. The fonts and image names used are noted as they appear.
 */
#include "engine/pdf/pdfcanvas.h"

#include "engine/pdf/pdffonts.h"
#include "engine/pdf/pdfstructure.h"
#include "engine/pdf/pdfsyntax.h"
#include "engine/units.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// Points per screen unit, the scale of the page matrix.
constexpr qreal kPointsPerUnit = kPointsPerInch / kScreenUnitsPerInch;

} // namespace

PdfCanvas::PdfCanvas(int pageIndex, qreal pageHeightPoints, PdfStructure &structure,
                     const QString &documentLanguage)
    : m_page(pageIndex), m_structure(structure), m_documentLanguage(documentLanguage)
{
    // Reserved up front so the stream seldom has to grow.
    m_stream.reserve(16 * 1024);
    // Screen units, y downwards, as the prepared pages measure.
    m_stream += "q ";
    // The matrix [k 0 0 -k 0 h] scales x by k and flips y, moving it down by the page height:
    // screen y 0 lands at the page's top and y h/k at its bottom.
    number(kPointsPerUnit);
    m_stream += "0 0 ";
    number(-kPointsPerUnit);
    m_stream += "0 ";
    number(pageHeightPoints);
    m_stream += "cm\n";
}

void PdfCanvas::append(const QByteArray &bytes)
{
    m_stream.append(bytes.constData(), size_t(bytes.size()));
}

void PdfCanvas::number(qreal value)
{
    char buffer[32];
    // Each number is followed by a space, which keeps consecutive operands apart.
    const QByteArrayView digits = pdfNumberDigits(value, buffer);
    m_stream.append(digits.data(), size_t(digits.size()));
    m_stream += ' ';
}

// Writes the low 16 bits of glyph as two bytes, high byte first; escaping can double each byte, so
// at most 4 bytes are written, which the 4-byte buffer and the flush check in glyphs rely on.
int PdfCanvas::glyphCode(quint32 glyph, char *to)
{
    // The two bytes as they are, but for those the string syntax takes
    // (\ ( )) and line ends, which a reader would take for a line end.
    int length = 0;
    for (const uchar byte : {uchar((glyph >> 8) & 0xFF), uchar(glyph & 0xFF)}) {
        switch (byte) {
        case '(':
        case ')':
        case '\\':
            to[length++] = '\\';
            to[length++] = char(byte);
            break;
        case '\r':
            to[length++] = '\\';
            to[length++] = 'r';
            break;
        case '\n':
            to[length++] = '\\';
            to[length++] = 'n';
            break;
        default:
            to[length++] = char(byte);
        }
    }
    return length;
}

void PdfCanvas::color(const QColor &color, const char *op)
{
    // Converted to RGB so colours of any spec give components from 0 to 1.
    const QColor rgb = color.toRgb();
    number(rgb.redF());
    number(rgb.greenF());
    number(rgb.blueF());
    m_stream += op;
    m_stream += '\n';
}

// Opens a new section when the element changes, or when a non-artifact element's language changes;
// artifacts get no MCID and are not reported to the structure.
void PdfCanvas::mark(int element)
{
    const bool artifact = element == PdfStructure::kArtifact;
    if (element == m_current && (artifact || m_language == m_openLanguage))
        return;
    if (m_open)
        m_stream += "EMC\n";
    m_current = element;
    m_open = true;
    if (artifact) {
        m_stream += "/Artifact BMC\n";
        return;
    }
    m_openLanguage = m_language;
    // MCIDs count up per canvas, that is per page, and each one is added to the structure together
    // with the page index.
    const int mcid = m_nextMcid++;
    QByteArray properties = "<</MCID " + QByteArray::number(mcid);
    if (!m_language.isEmpty())
        properties += " /Lang " + pdfTextString(m_language);
    append('/' + m_structure.roleOf(element) + ' ' + properties + ">> BDC\n");
    m_structure.addContent(element, m_page, mcid);
}

void PdfCanvas::setLanguage(const QString &language)
{
    // "de" says nothing new in a "de-DE" document.
    const bool documents = language.isEmpty() || m_documentLanguage.startsWith(language, Qt::CaseInsensitive);
    m_language = documents ? QString() : language;
}

void PdfCanvas::path(const QPainterPath &path)
{
    // A CurveTo element is followed by two CurveToData elements, the second control point and the
    // end point, which are read here and skipped with i += 2.
    for (int i = 0; i < path.elementCount(); ++i) {
        const QPainterPath::Element e = path.elementAt(i);
        switch (e.type) {
        case QPainterPath::MoveToElement:
            number(e.x);
            number(e.y);
            m_stream += "m\n";
            break;
        case QPainterPath::LineToElement:
            number(e.x);
            number(e.y);
            m_stream += "l\n";
            break;
        case QPainterPath::CurveToElement: {
            const QPainterPath::Element c2 = path.elementAt(i + 1);
            const QPainterPath::Element end = path.elementAt(i + 2);
            number(e.x);
            number(e.y);
            number(c2.x);
            number(c2.y);
            number(end.x);
            number(end.y);
            m_stream += "c\n";
            i += 2;
            break;
        }
        case QPainterPath::CurveToDataElement:
            break;
        }
    }
}

void PdfCanvas::clipTo(const QPainterPath &clip)
{
    if (clip.isEmpty())
        return;
    path(clip);
    // W or W* followed by n sets the clip without painting the path.
    m_stream += clip.fillRule() == Qt::OddEvenFill ? "W* n\n" : "W n\n";
}

void PdfCanvas::fill(const QPainterPath &shape, const QColor &fillColor, const QPainterPath &clip)
{
    // q/Q bracket the clip and colour so they end with this shape.
    m_stream += "q\n";
    clipTo(clip);
    color(fillColor, "rg");
    path(shape);
    m_stream += shape.fillRule() == Qt::OddEvenFill ? "f*\nQ\n" : "f\nQ\n";
}

void PdfCanvas::stroke(const QPainterPath &shape, const QColor &strokeColor, qreal width, Qt::PenCapStyle cap,
                       Qt::PenJoinStyle join, const QPainterPath &clip)
{
    m_stream += "q\n";
    clipTo(clip);
    color(strokeColor, "RG");
    number(width);
    m_stream += "w ";
    // Any cap other than round or square becomes butt (0 J), and any join other than round or
    // bevel becomes miter (0 j).
    m_stream += cap == Qt::RoundCap ? "1 J " : cap == Qt::SquareCap ? "2 J " : "0 J ";
    m_stream += join == Qt::RoundJoin ? "1 j\n" : join == Qt::BevelJoin ? "2 j\n" : "0 j\n";
    path(shape);
    m_stream += "S\nQ\n";
}

void PdfCanvas::image(const QByteArray &name, const QRectF &target, const QPainterPath &clip)
{
    m_stream += "q\n";
    clipTo(clip);
    // The image fills the unit square upwards; the page's units run downwards.
    number(target.width());
    m_stream += "0 0 ";
    number(-target.height());
    number(target.left());
    number(target.bottom());
    append("cm /" + name + " Do\nQ\n");
    // Each image name is noted once, in order of first use.
    if (std::find(m_imagesUsed.begin(), m_imagesUsed.end(), name) == m_imagesUsed.end())
        m_imagesUsed.push_back(name);
}

void PdfCanvas::glyphs(int font, qreal size, const QColor &textColor, const std::vector<PlacedGlyph> &placed,
                       const std::vector<qreal> &advances, const QTransform &turn)
{
    // Nothing is written for no glyphs, a size of zero or below, or a negative font.
    if (placed.empty() || size <= 0 || font < 0)
        return;
    // m_fontSeen grows to hold the font index, so each font is listed once in m_fontsUsed in order
    // of first use.
    if (size_t(font) >= m_fontSeen.size())
        m_fontSeen.resize(size_t(font) + 1, false);
    if (!m_fontSeen[size_t(font)]) {
        m_fontSeen[size_t(font)] = true;
        m_fontsUsed.push_back(font);
    }
    const QByteArray fontName = PdfFonts::resourceName(font);
    m_stream += "BT\n/";
    m_stream.append(fontName.constData(), size_t(fontName.size()));
    m_stream += ' ';
    number(size);
    m_stream += "Tf\n";
    color(textColor, "rg");
    if (!turn.isIdentity()) {
        // Turned text: each glyph at its place, turned, upright in the
        // page's flipped units as below.
        for (const PlacedGlyph &glyph : placed) {
            // The m21 and m22 terms are negated to undo the page matrix's y flip, which keeps the
            // glyph upright.
            number(turn.m11());
            number(turn.m12());
            number(-turn.m21());
            number(-turn.m22());
            number(glyph.origin.x());
            number(glyph.origin.y());
            char code[4];
            const int length = glyphCode(glyph.code, code);
            m_stream += "Tm\n[(";
            m_stream.append(code, size_t(length));
            m_stream += ")] TJ\n";
        }
        m_stream += "ET\n";
        return;
    }
    size_t i = 0;
    while (i < placed.size()) {
        // One text matrix per stretch on one baseline; the advances inside
        // it are the font's, corrected to the layout's positions.
        const QPointF start = placed[i].origin;
        // 1 0 0 -1 flips the text back upright inside the page's downward units.
        m_stream += "1 0 0 -1 ";
        number(start.x());
        number(start.y());
        m_stream += "Tm\n[(";
        qreal pen = start.x();
        // The glyphs' codes (written for every glyph, so by hand) are
        // gathered and appended together.
        char codes[256];
        qsizetype used = 0;
        size_t j = i;
        for (; j < placed.size(); ++j) {
            // A glyph whose baseline differs by more than 0.01 starts a new text matrix.
            if (std::abs(placed[j].origin.y() - start.y()) > 0.01)
                break;
            if (j > i) {
                // TJ numbers are thousandths of the size, moving the pen left: with size 10, pen
                // at 100.2 and the glyph at 100.0 the adjustment is 20, and the pen moves back
                // 0.2.
                const qreal adjust = std::round((pen - placed[j].origin.x()) * 1000 / size * 10) / 10;
                // Below half a thousandth of the size the difference is rounding.
                if (std::abs(adjust) >= 0.5) {
                    m_stream.append(codes, size_t(used));
                    used = 0;
                    m_stream += ") ";
                    number(adjust);
                    m_stream += '(';
                    pen -= adjust * size / 1000;
                }
            }
            // Flushed before the next glyph's up to 4 bytes could overrun the buffer.
            if (used + 4 > qsizetype(sizeof codes)) {
                m_stream.append(codes, size_t(used));
                used = 0;
            }
            used += glyphCode(placed[j].code, codes + used);
            // Advances are in thousandths of the font size, like the TJ adjustments.
            pen += advances[j] * size / 1000;
        }
        m_stream.append(codes, size_t(used));
        m_stream += ")] TJ\n";
        i = j;
    }
    m_stream += "ET\n";
}

void PdfCanvas::beginActualText(QStringView text)
{
    // Opens a span whose ActualText a reader takes in place of the glyphs inside it; endActualText
    // must close it before mark or finish closes the enclosing section.
    append("/Span <</ActualText " + pdfTextString(text.toString()) + ">> BDC\n");
}

void PdfCanvas::endActualText()
{
    m_stream += "EMC\n";
}

QByteArray PdfCanvas::finish()
{
    // Closes the marked-content section still open, then the graphics state the constructor
    // opened.
    if (m_open)
        m_stream += "EMC\n";
    m_open = false;
    m_stream += "Q\n";
    return QByteArray(m_stream.data(), qsizetype(m_stream.size()));
}

} // namespace engine
