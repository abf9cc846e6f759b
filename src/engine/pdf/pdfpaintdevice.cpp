#include "engine/pdf/pdfpaintdevice.h"

#include "engine/layout/glyphcoverage.h"
#include "engine/pdf/layoutglyphs.h"
#include "engine/pdf/pdfcanvas.h"
#include "engine/pdf/pdffonts.h"
#include "engine/pdf/pdfimages.h"
#include "engine/pdf/textshaping.h"
#include "engine/textlanguage.h"
#include "engine/units.h"

#include <QPaintEngine>
#include <QPainterPath>
#include <QPixmap>
#include <QTextItem>
#include <cmath>

namespace engine {
namespace {

class PdfPaintEngine : public QPaintEngine {
public:
    PdfPaintEngine(PdfCanvas &canvas, PdfFonts &fonts, PdfImages &images, ContentTagger tagger,
                   LayoutGlyphs *layoutGlyphs)
        : QPaintEngine(QPaintEngine::AllFeatures), m_canvas(canvas), m_fonts(fonts), m_images(images),
          m_tagger(std::move(tagger)), m_layoutGlyphs(layoutGlyphs)
    {
    }

    bool begin(QPaintDevice *) override { return true; }
    bool end() override { return true; }
    Type type() const override { return QPaintEngine::User; }

    void updateState(const QPaintEngineState &state) override
    {
        const DirtyFlags flags = state.state();
        if (flags & DirtyTransform)
            m_transform = state.transform();
        if (flags & DirtyPen)
            m_pen = state.pen();
        if (flags & DirtyBrush)
            m_brush = state.brush();
        if (flags & DirtyClipPath)
            clipWith(m_transform.map(state.clipPath()), state.clipOperation());
        if (flags & DirtyClipRegion) {
            QPainterPath region;
            region.addRegion(state.clipRegion());
            clipWith(m_transform.map(region), state.clipOperation());
        }
        if (flags & DirtyClipEnabled)
            m_clipEnabled = state.isClipEnabled();
    }

    void drawPath(const QPainterPath &path) override
    {
        const QPainterPath onPage = m_transform.map(path);
        const QPainterPath clip = m_clipEnabled ? m_clip : QPainterPath();
        if (!m_clip.isEmpty() && m_clipEnabled && !clip.intersects(onPage.boundingRect()))
            return;
        bool marked = false;
        const auto mark = [&] {
            if (!marked)
                m_canvas.mark(m_tagger(onPage.boundingRect(), ContentKind::Graphic));
            marked = true;
        };
        if (m_brush.style() != Qt::NoBrush && m_brush.color().alpha() > 0) {
            mark();
            m_canvas.fill(onPage, m_brush.color(), clip);
        }
        if (m_pen.style() != Qt::NoPen && m_pen.color().alpha() > 0) {
            mark();
            const qreal scale = std::sqrt(std::abs(m_transform.determinant()));
            // A cosmetic pen is one device pixel wide: the thinnest line.
            const qreal width = m_pen.isCosmetic() ? 0 : m_pen.widthF() * scale;
            m_canvas.stroke(onPage, m_pen.color(), width, m_pen.capStyle(), m_pen.joinStyle(), clip);
        }
    }

    void drawRects(const QRectF *rects, int count) override
    {
        for (int i = 0; i < count; ++i) {
            QPainterPath path;
            path.addRect(rects[i]);
            drawPath(path);
        }
    }
    void drawRects(const QRect *rects, int count) override
    {
        for (int i = 0; i < count; ++i)
            drawRects(std::array<QRectF, 1>{QRectF(rects[i])}.data(), 1);
    }
    void drawLines(const QLineF *lines, int count) override
    {
        const QBrush brush = m_brush;
        m_brush = Qt::NoBrush;
        for (int i = 0; i < count; ++i) {
            QPainterPath path(lines[i].p1());
            path.lineTo(lines[i].p2());
            drawPath(path);
        }
        m_brush = brush;
    }
    void drawLines(const QLine *lines, int count) override
    {
        for (int i = 0; i < count; ++i)
            drawLines(std::array<QLineF, 1>{QLineF(lines[i])}.data(), 1);
    }
    void drawEllipse(const QRectF &rect) override
    {
        QPainterPath path;
        path.addEllipse(rect);
        drawPath(path);
    }
    void drawEllipse(const QRect &rect) override { drawEllipse(QRectF(rect)); }
    void drawPolygon(const QPointF *points, int count, PolygonDrawMode mode) override
    {
        QPainterPath path;
        path.addPolygon(QPolygonF(QList<QPointF>(points, points + count)));
        if (mode == PolylineMode) {
            const QBrush brush = m_brush;
            m_brush = Qt::NoBrush;
            drawPath(path);
            m_brush = brush;
            return;
        }
        path.closeSubpath();
        path.setFillRule(mode == WindingMode ? Qt::WindingFill : Qt::OddEvenFill);
        drawPath(path);
    }
    void drawPolygon(const QPoint *points, int count, PolygonDrawMode mode) override
    {
        QPolygonF polygon;
        for (int i = 0; i < count; ++i)
            polygon << QPointF(points[i]);
        drawPolygon(polygon.constData(), int(polygon.size()), mode);
    }
    void drawPixmap(const QRectF &rect, const QPixmap &pixmap, const QRectF &source) override
    {
        drawImage(rect, pixmap.toImage(), source, Qt::AutoColor);
    }
    void drawTiledPixmap(const QRectF &rect, const QPixmap &pixmap, const QPointF &) override
    {
        drawImage(rect, pixmap.toImage(), QRectF(pixmap.rect()), Qt::AutoColor);
    }
    void drawImage(const QRectF &rect, const QImage &image, const QRectF &source,
                   Qt::ImageConversionFlags) override
    {
        if (image.isNull())
            return;
        const QRectF target = m_transform.mapRect(rect);
        // A picture of a text outside the part of it shown here is drawn
        // where the text goes on (and tagged there).
        if (m_clipEnabled && !m_clip.isEmpty() && !m_clip.intersects(target))
            return;
        const QImage shown = source.toRect() == image.rect() ? image : image.copy(source.toRect());
        m_canvas.mark(m_tagger(target, ContentKind::Picture));
        m_canvas.image(m_images.image(shown), target, m_clipEnabled ? m_clip : QPainterPath());
    }

    void drawTextItem(const QPointF &origin, const QTextItem &item) override
    {
        const QString text = item.text();
        if (text.isEmpty() || m_pen.style() == Qt::NoPen || m_pen.color().alpha() == 0)
            return;
        // The painter's coordinates are those of the document being drawn;
        // text turned in a table cell is laid out apart from its lines.
        ShapedText &shaped = m_shaped;
        if (!m_layoutGlyphs || !turn().isIdentity() ||
            !m_layoutGlyphs->find(origin, item.width(), text, &shaped))
            shaped = shapeText(text, item.font(), item.width());
        if (shaped.glyphs.empty())
            return;
        const QPointF start = m_transform.map(origin);
        const int mark = m_tagger(QRectF(start, QSizeF()), ContentKind::Text);
        // The language its source gives it, or else the one its script tells.
        QString language = m_layoutGlyphs ? m_layoutGlyphs->languageAt(origin, text) : QString();
        m_canvas.setLanguage(language.isEmpty() ? languageOfScript(text) : language);
        m_canvas.mark(mark);
        // Qt draws no space at the end of a wrapped line; the next line of
        // the same paragraph starts with one, so that extracted and read
        // text keeps its words apart.
        // (A new line starts below and left of where the last one ended; a
        // subscript or superscript goes on to the right. A line that broke
        // after a hyphen or a slash had no space there.)
        bool joinLines = mark == m_lastTextMark && start.y() > m_lastBaseline + 0.5 &&
                         start.x() < m_lastEnd - 0.5 && !m_lastEndedWithSpace && !text.front().isSpace();
        m_lastTextMark = mark;
        m_lastBaseline = start.y();
        m_lastEnd = m_transform.map(origin + QPointF(item.width(), 0)).x();
        const QChar last = text.back();
        m_lastEndedWithSpace =
            last.isSpace() || last == u'-' || last == u'/' || last == QChar(0x2013) || last == QChar(0x00AD);
        // One call per font of the text (a fallback font for characters the
        // first one lacks), in reading order.
        size_t k = 0;
        while (k < shaped.glyphs.size()) {
            const int run = shaped.glyphs[k].run;
            size_t end = k;
            while (end < shaped.glyphs.size() && shaped.glyphs[end].run == run)
                ++end;
            const QRawFont &raw = shaped.fonts[size_t(run)];
            const int font = m_fonts.fontOf(raw);
            if (font >= 0 && m_fonts.refusal(font).isEmpty())
                drawRun(shaped, k, end, font, raw, text, origin, joinLines, item.font());
            else if (font >= 0)
                drawInFallback(shaped, k, end, font, raw, text, origin);
            joinLines = false;
            k = end;
        }
    }

private:
    // The glyphs [from, end) of shaped, all of font (raw), drawn at origin.
    void drawRun(const ShapedText &shaped, size_t from, size_t end, int font, const QRawFont &raw,
                 const QString &text, const QPointF &origin, bool joinLines, const QFont &itemFont)
    {
        const qreal size = raw.pixelSize() * scale();
        std::vector<PlacedGlyph> &placed = m_placed;
        std::vector<qreal> &advances = m_advances;
        placed.clear();
        advances.clear();
        const auto flush = [&] {
            m_canvas.glyphs(font, size, m_pen.color(), placed, advances, turn());
            placed.clear();
            advances.clear();
        };
        const quint32 space = joinLines ? spaceGlyph(raw) : 0;
        if (space != 0) {
            const qreal advance = m_fonts.advance(font, space);
            const QPointF first = m_transform.map(origin + shaped.glyphs[from].position);
            placed.push_back(
                {m_fonts.code(font, space, u" ").code, first - QPointF(advance * size / 1000, 0)});
            advances.push_back(advance);
        }
        for (size_t k = from; k < end; ++k) {
            const ShapedGlyph &glyph = shaped.glyphs[k];
            // The font's "missing glyph" box is no character (and PDF/A
            // forbids it): characters no font has get a mark of their own,
            // in its place in the content, so that the text reads in order.
            if (glyph.glyph == 0) {
                if (glyph.length > 0 && needsGlyph(text.at(glyph.from).unicode())) {
                    flush();
                    drawMissingMark(origin + glyph.position, QStringView(text).mid(glyph.from, glyph.length),
                                    itemFont, raw.advancesForGlyphIndexes(QList<quint32>{0}).value(0).x());
                }
                continue;
            }
            const QStringView shows = textOfGlyph(text, glyph);
            const PdfFonts::Code code = m_fonts.code(font, glyph.glyph, shows);
            const QPointF at = m_transform.map(origin + glyph.position);
            const qreal advance = m_fonts.advance(font, glyph.glyph);
            if (code.actualText) {
                // A font whose glyphs can have no further codes: this one
                // says what it shows here by itself.
                flush();
                m_canvas.beginActualText(shows);
                m_canvas.glyphs(font, size, m_pen.color(), {{code.code, at}}, {advance}, turn());
                m_canvas.endActualText();
                continue;
            }
            placed.push_back({code.code, at});
            advances.push_back(advance);
        }
        flush();
    }

    // The characters a glyph shows, as the text layer gives them: a soft
    // hyphen the line broke at is shown, and read, as a hyphen.
    static QStringView textOfGlyph(const QString &text, const ShapedGlyph &glyph)
    {
        if (!glyph.decomposed.isNull())
            return glyph.decomposed;
        const QStringView shows = QStringView(text).mid(glyph.from, glyph.length);
        return shows == u"\u00AD" ? QStringView(u"-") : shows;
    }

    // The glyphs [from, end) of shaped in a font that cannot go into the
    // file: their characters are drawn in a fallback font that can, each
    // glyph's where the layout placed it.
    void drawInFallback(const ShapedText &shaped, size_t from, size_t end, int font, const QRawFont &raw,
                        const QString &text, const QPointF &origin)
    {
        const QRawFont fallback = m_fonts.fallbackFor(font);
        const int index = fallback.isValid() ? m_fonts.fontOf(fallback) : -1;
        if (index < 0)
            return;
        const qreal pixels = raw.pixelSize();
        std::vector<PlacedGlyph> &placed = m_placed;
        std::vector<qreal> &advances = m_advances;
        placed.clear();
        advances.clear();
        // Each word starts where the layout placed it, its letters follow
        // at the fallback's own advances: a word stays one word for readers.
        QPointF at = origin;
        for (size_t k = from; k < end; ++k) {
            const ShapedGlyph &glyph = shaped.glyphs[k];
            if (k == from || (glyph.length > 0 && text.at(glyph.from).isSpace()) ||
                (k > from && text.at(shaped.glyphs[k - 1].from).isSpace()))
                at = origin + glyph.position;
            for (int c = glyph.from; c < glyph.from + glyph.length;) {
                int length = 1;
                const quint32 substitute = glyphOfCharacter(fallback, text, c, &length);
                const QStringView shows = QStringView(text).mid(c, length);
                c += length;
                if (substitute == 0)
                    continue;
                const qreal advance = m_fonts.advance(index, substitute);
                placed.push_back({m_fonts.code(index, substitute, shows).code, m_transform.map(at)});
                advances.push_back(advance);
                at.rx() += advance * pixels / 1000;
            }
        }
        m_canvas.glyphs(index, pixels * scale(), m_pen.color(), placed, advances, turn());
    }

    // The visible mark in place of characters no installed font can draw,
    // standing for them in the text layer: a code of its own says which
    // characters it stands for. It is made no wider than the room the
    // layout gave them (room, layout device units), so that the gap to the
    // next word stays.
    void drawMissingMark(const QPointF &origin, QStringView characters, const QFont &font, qreal room)
    {
        const ShapedText mark = shapeText(QString(QChar(kMissingGlyphMark)), font, 0);
        if (mark.glyphs.empty() || mark.glyphs.front().glyph == 0)
            return;
        const ShapedGlyph &glyph = mark.glyphs.front();
        const QRawFont &raw = mark.fonts[size_t(glyph.run)];
        const qreal width = raw.advancesForGlyphIndexes(QList<quint32>{glyph.glyph}).value(0).x();
        const qreal fit = width > room && room > 0 ? room / width : 1;
        const int index = m_fonts.fontOf(raw);
        if (index < 0 || !m_fonts.refusal(index).isEmpty())
            return;
        const PdfFonts::Code code = m_fonts.code(index, glyph.glyph, characters);
        if (code.actualText)
            m_canvas.beginActualText(characters);
        m_canvas.glyphs(index, raw.pixelSize() * fit * scale(), m_pen.color(),
                        {{code.code, m_transform.map(origin)}}, {m_fonts.advance(index, glyph.glyph)},
                        turn());
        if (code.actualText)
            m_canvas.endActualText();
    }

    // How much the painter enlarges, and how it turns (text in a vertical
    // table cell runs up or down the page).
    qreal scale() const { return std::sqrt(std::abs(m_transform.determinant())); }
    QTransform turn() const
    {
        const qreal s = scale();
        if (s <= 0 || (qFuzzyIsNull(m_transform.m12()) && qFuzzyIsNull(m_transform.m21()) &&
                       m_transform.m11() > 0 && m_transform.m22() > 0))
            return {};
        return QTransform(m_transform.m11() / s, m_transform.m12() / s, m_transform.m21() / s,
                          m_transform.m22() / s, 0, 0);
    }

    static quint32 spaceGlyph(const QRawFont &font)
    {
        const QList<quint32> glyphs = font.glyphIndexesForString(QStringLiteral(" "));
        return glyphs.isEmpty() ? 0 : glyphs.front();
    }

    void clipWith(const QPainterPath &path, Qt::ClipOperation operation)
    {
        switch (operation) {
        case Qt::NoClip:
            m_clip = QPainterPath();
            m_clipEnabled = false;
            return;
        case Qt::IntersectClip:
            m_clip = m_clip.isEmpty() ? path : m_clip.intersected(path);
            break;
        case Qt::ReplaceClip:
            m_clip = path;
            break;
        }
        m_clipEnabled = true;
    }

    PdfCanvas &m_canvas;
    PdfFonts &m_fonts;
    PdfImages &m_images;
    ContentTagger m_tagger;
    LayoutGlyphs *m_layoutGlyphs;
    QTransform m_transform;
    QPen m_pen;
    QBrush m_brush;
    QPainterPath m_clip; // on the page, screen units
    bool m_clipEnabled = false;
    int m_lastTextMark = -2;
    qreal m_lastBaseline = 0;
    qreal m_lastEnd = 0;
    bool m_lastEndedWithSpace = true;
    // Kept from text to text of the page, so that drawing a piece of text
    // allocates nothing once they have grown to a line's glyphs.
    ShapedText m_shaped;
    std::vector<PlacedGlyph> m_placed;
    std::vector<qreal> m_advances;
};

} // namespace

PdfPaintDevice::PdfPaintDevice(const QSizeF &sizeUnits, PdfCanvas &canvas, PdfFonts &fonts, PdfImages &images,
                               ContentTagger tagger, LayoutGlyphs *layoutGlyphs)
    : m_size(sizeUnits),
      m_engine(std::make_unique<PdfPaintEngine>(canvas, fonts, images, std::move(tagger), layoutGlyphs))
{
}

PdfPaintDevice::~PdfPaintDevice() = default;

QPaintEngine *PdfPaintDevice::paintEngine() const
{
    return m_engine.get();
}

int PdfPaintDevice::metric(PaintDeviceMetric metric) const
{
    switch (metric) {
    case PdmWidth:
        return qCeil(m_size.width());
    case PdmHeight:
        return qCeil(m_size.height());
    case PdmWidthMM:
        return qRound(m_size.width() * kMillimetresPerInch / kScreenUnitsPerInch);
    case PdmHeightMM:
        return qRound(m_size.height() * kMillimetresPerInch / kScreenUnitsPerInch);
    case PdmNumColors:
        return INT_MAX;
    case PdmDepth:
        return 32;
    case PdmDpiX:
    case PdmDpiY:
    case PdmPhysicalDpiX:
    case PdmPhysicalDpiY:
        return int(kScreenUnitsPerInch);
    case PdmDevicePixelRatio:
        return 1;
    case PdmDevicePixelRatioScaled:
        return int(devicePixelRatioFScale());
    }
    return 0;
}

} // namespace engine
