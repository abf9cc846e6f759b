/*
 * Draws a horizontal slice of a laid-out QTextDocument onto a painter and drops any text whose
 * baseline lies outside the slice. drawDocumentSlice wraps the caller's painter in a
 * TextBandDevice. A QPainter opened on that device sends every call to TextBandEngine, which
 * replays it on the caller's painter, with the inner transform composed onto the transform the
 * caller's painter had when the slice began. The device reports the target device's metrics, so
 * fonts resolve as on the target. The engine holds a reference to the target painter, so the inner
 * painter must finish before the target is restored; the block scope in drawDocumentSlice ensures
 * this.
 */
#include "engine/paint/documentslice.h"

#include "engine/layout/textlayout.h"

#include <QAbstractTextDocumentLayout>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>
#include <QTextDocument>

namespace engine {
namespace {

// A paint engine that hands every drawing on to another painter, except
// text whose baseline falls outside a vertical band of the target.
class TextBandEngine : public QPaintEngine {
public:
    // m_base is read once here. A QPainter on a fresh device starts from the identity, so
    // composing the inner transforms with m_base places every drawing where the target would have
    // put it.
    TextBandEngine(QPainter &target, qreal bandTop, qreal bandBottom)
        : QPaintEngine(QPaintEngine::AllFeatures), m_target(target), m_base(target.transform()),
          m_bandTop(bandTop), m_bandBottom(bandBottom)
    {
    }

    bool begin(QPaintDevice *) override { return true; }
    bool end() override { return true; }
    Type type() const override { return QPaintEngine::User; }

    // Qt passes only the changed parts of the inner painter's state, marked by dirty flags. Each
    // one is replayed on the target, so the target matches the inner painter before the next draw
    // call reaches it.
    void updateState(const QPaintEngineState &state) override
    {
        const DirtyFlags flags = state.state();
        // The transform first: a clip is given in the coordinates current when it was set.
        if (flags & DirtyTransform) {
            // This is kept apart from the composed transform so that drawTextItem can test
            // baselines in the slice's own coordinates.
            m_transform = state.transform();
            // In Qt's order, m_transform * m_base applies the slice's scaling and shift first and
            // then the target's own placement.
            m_target.setTransform(m_transform * m_base);
        }
        if (flags & DirtyPen)
            m_target.setPen(state.pen());
        if (flags & DirtyBrush)
            m_target.setBrush(state.brush());
        if (flags & DirtyBrushOrigin)
            m_target.setBrushOrigin(state.brushOrigin());
        if (flags & DirtyFont)
            m_target.setFont(state.font());
        if (flags & DirtyBackground)
            m_target.setBackground(state.backgroundBrush());
        if (flags & DirtyBackgroundMode)
            m_target.setBackgroundMode(state.backgroundMode());
        if (flags & DirtyHints)
            m_target.setRenderHints(state.renderHints());
        if (flags & DirtyCompositionMode)
            m_target.setCompositionMode(state.compositionMode());
        if (flags & DirtyOpacity)
            m_target.setOpacity(state.opacity());
        if (flags & DirtyClipPath)
            m_target.setClipPath(state.clipPath(), state.clipOperation());
        if (flags & DirtyClipRegion)
            m_target.setClipRegion(state.clipRegion(), state.clipOperation());
        if (flags & DirtyClipEnabled)
            m_target.setClipping(state.isClipEnabled());
    }

    void drawTextItem(const QPointF &p, const QTextItem &textItem) override
    {
        // The baseline is mapped by the inner transform only, which is the frame the band was
        // given in. Example: scale 1, top 100, height 50. A line whose baseline lies at 130 in the
        // document maps to 30, inside [-0.01, 50.01], and is drawn. A baseline at 152 maps to 52
        // and is dropped whole.
        const qreal baseline = m_transform.map(p).y();
        if (baseline < m_bandTop || baseline > m_bandBottom)
            return;
        m_target.drawTextItem(p, textItem);
    }

    // Only text is filtered. Shapes and images are forwarded unchanged, and the clip set in
    // drawDocumentSlice trims them.
    void drawRects(const QRectF *rects, int rectCount) override { m_target.drawRects(rects, rectCount); }
    void drawRects(const QRect *rects, int rectCount) override { m_target.drawRects(rects, rectCount); }
    void drawLines(const QLineF *lines, int lineCount) override { m_target.drawLines(lines, lineCount); }
    void drawLines(const QLine *lines, int lineCount) override { m_target.drawLines(lines, lineCount); }
    void drawEllipse(const QRectF &r) override { m_target.drawEllipse(r); }
    void drawEllipse(const QRect &r) override { m_target.drawEllipse(r); }
    void drawPath(const QPainterPath &path) override { m_target.drawPath(path); }
    void drawPoints(const QPointF *points, int pointCount) override { m_target.drawPoints(points, pointCount); }
    void drawPoints(const QPoint *points, int pointCount) override { m_target.drawPoints(points, pointCount); }
    void drawPolygon(const QPointF *points, int pointCount, PolygonDrawMode mode) override
    {
        // OddEvenMode and ConvexMode take the default branch and are filled with the odd-even
        // rule.
        switch (mode) {
        case PolylineMode:
            m_target.drawPolyline(points, pointCount);
            break;
        case WindingMode:
            m_target.drawPolygon(points, pointCount, Qt::WindingFill);
            break;
        default:
            m_target.drawPolygon(points, pointCount, Qt::OddEvenFill);
        }
    }
    void drawPolygon(const QPoint *points, int pointCount, PolygonDrawMode mode) override
    {
        // The integer points are widened so that the QPointF overload handles every mode.
        QPolygonF polygon;
        for (int i = 0; i < pointCount; ++i)
            polygon << QPointF(points[i]);
        drawPolygon(polygon.constData(), int(polygon.size()), mode);
    }
    void drawPixmap(const QRectF &r, const QPixmap &pm, const QRectF &sr) override
    {
        m_target.drawPixmap(r, pm, sr);
    }
    void drawTiledPixmap(const QRectF &r, const QPixmap &pixmap, const QPointF &s) override
    {
        m_target.drawTiledPixmap(r, pixmap, s);
    }
    void drawImage(const QRectF &r, const QImage &image, const QRectF &sr,
                   Qt::ImageConversionFlags flags) override
    {
        m_target.drawImage(r, image, sr, flags);
    }

private:
    QPainter &m_target;
    // The transform is not refreshed after construction, so it must not change on the target while
    // the slice is drawn.
    QTransform m_base;      // the target's transform when the slice began
    QTransform m_transform; // the inner painter's, to place text against the band
    qreal m_bandTop;
    qreal m_bandBottom;
};

// The device the document is painted on: the target's metrics (fonts
// resolve as on the target) and the forwarding engine.
class TextBandDevice : public QPaintDevice {
public:
    // target.device() is dereferenced, so the target painter must be active on a device.
    TextBandDevice(QPainter &target, qreal bandTop, qreal bandBottom)
        : m_device(*target.device()), m_engine(target, bandTop, bandBottom)
    {
    }
    // The engine is mutable because QPaintDevice::paintEngine() is const, while the engine's state
    // changes during painting.
    QPaintEngine *paintEngine() const override { return &m_engine; }

protected:
    // Each metric is read from the target's device, so the document's fonts and sizes resolve as
    // on the target. Any metric that is not listed yields 0.
    int metric(PaintDeviceMetric metric) const override
    {
        switch (metric) {
        case PdmWidth:
            return m_device.width();
        case PdmHeight:
            return m_device.height();
        case PdmWidthMM:
            return m_device.widthMM();
        case PdmHeightMM:
            return m_device.heightMM();
        case PdmNumColors:
            return m_device.colorCount();
        case PdmDepth:
            return m_device.depth();
        case PdmDpiX:
            return m_device.logicalDpiX();
        case PdmDpiY:
            return m_device.logicalDpiY();
        case PdmPhysicalDpiX:
            return m_device.physicalDpiX();
        case PdmPhysicalDpiY:
            return m_device.physicalDpiY();
        case PdmDevicePixelRatio:
            return int(m_device.devicePixelRatio());
        case PdmDevicePixelRatioScaled:
            return int(m_device.devicePixelRatio() * devicePixelRatioFScale());
        }
        return 0;
    }

private:
    const QPaintDevice &m_device;
    mutable TextBandEngine m_engine;
};

} // namespace

void drawDocumentSlice(QPainter &painter, const QTextDocument &document, qreal top, qreal height,
                       qreal widthUnits, qreal scale)
{
    // The engine sets pen, brush, transform and clip on the target directly; restore() takes all
    // of them back.
    painter.save();
    // The band in the coordinates the slice starts from; a baseline sits
    // inside its line, so the tolerance only absorbs rounding.
    TextBandDevice device(painter, -0.01, height * scale + 0.01);
    {
        // Scoped so that the inner painter ends, and sends no more state to the target, before
        // painter.restore() runs.
        QPainter inner(&device);
        // The hints go back to the target through DirtyHints, so copying them leaves the target's
        // own hints as they were.
        inner.setRenderHints(painter.renderHints());
        // The clip is set after the output scale and before the layout scale, so its rectangle is
        // in slice units: x from -2 to widthUnits + 2, y from 0 to height.
        inner.scale(scale, scale);
        // A little room at the sides so that italic overhangs and justified
        // lines are not shaved off by the clip.
        inner.setClipRect(QRectF(-2, 0, widthUnits + 4, height));
        // This undoes kLayoutScale and shifts the document up by `top`, so document position `top`
        // lands at y 0 of the slice.
        inner.scale(1 / kLayoutScale, 1 / kLayoutScale);
        inner.translate(0, -top * kLayoutScale);
        QAbstractTextDocumentLayout::PaintContext context;
        // The clip here is in the document's layout coordinates, from top to top + height times
        // kLayoutScale. It only chooses which blocks the layout paints; the band filter and the
        // painter's clip do the exact cutting.
        context.clip = QRectF(-20, top * kLayoutScale, (widthUnits + 4) * kLayoutScale, height * kLayoutScale);
        // Text without a colour of its own is drawn black, whatever the application's palette.
        context.palette.setColor(QPalette::Text, Qt::black);
        document.documentLayout()->draw(&inner, context);
    }
    painter.restore();
}

} // namespace engine
