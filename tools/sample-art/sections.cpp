/*
 * Draws layered constructions as cross-sections and as the "Ap.jpg" detail. scaleFor finds a
 * millimetre-to-unit scale that fills the given space while keeping each layer at its minimum
 * drawn size; sizesOf applies it. drawLayerSection uses the smaller scale of the before and after
 * lists, so both states match. It stacks the layers inside-first along the orientation and
 * outlines in green each layer absent from the before list. It then ties each layer to a numbered
 * marker and a legend row, and adds the overall dimension and side labels. drawLayerDetail shows
 * only the after layers, joined by a component with flank insulation and the points a–c.
 */
#include "sections.h"

#include "hatching.h"

#include <QFontMetricsF>
#include <QSet>

namespace {

// These are minimum drawn thicknesses in units, so thin layers and membranes stay visible.
constexpr double kMinLayer = 7, kMinMembrane = 4;

double minimumOf(const Layer &l)
{
    return isMembrane(l.hatch) ? kMinMembrane : kMinLayer;
}

// Millimetres to units so that the layers, each at least its minimum, fill the space.
double scaleFor(const QList<Layer> &layers, double space)
{
    double total = 0;
    for (const Layer &l : layers)
        total += l.thickness;
    double scale = space / std::max(total, 1.0);
    for (int i = 0; i < 8; ++i) {
        double used = 0;
        for (const Layer &l : layers)
            used += std::max(minimumOf(l), l.thickness * scale);
        if (used <= space)
            break;
        scale *= space / used * 0.98;
    }
    return scale;
}

QList<double> sizesOf(const QList<Layer> &layers, double scale)
{
    QList<double> sizes;
    for (const Layer &l : layers)
        sizes.append(std::max(minimumOf(l), l.thickness * scale));
    return sizes;
}

QString legendLine(const Layer &l)
{
    // Membranes show only their name. Other layers add the thickness rounded to whole millimetres.
    return isMembrane(l.hatch) ? l.name : QStringLiteral("%1, %2 mm").arg(l.name).arg(l.thickness, 0, 'f', 0);
}

// A layer counts as unchanged when its name followed by its thickness appears in the before list.
QSet<QString> keysOf(const QList<Layer> &layers)
{
    QSet<QString> keys;
    for (const Layer &l : layers)
        keys.insert(l.name + QString::number(l.thickness));
    return keys;
}

void drawLegend(QPainter &p, const QList<Layer> &layers, double top)
{
    p.setFont(artFont(13));
    const QFontMetricsF fm(p.font());
    // Rows shrink from 17 to 15 units when there are more than 8 layers. The swatch seed is the
    // row index, and text is elided past 500 units.
    const double line = layers.size() > 8 ? 15 : 17;
    for (int i = 0; i < layers.size(); ++i) {
        const double y = top + i * line;
        p.setPen(QColor(30, 30, 30));
        p.drawText(QRectF(20, y, 30, line), Qt::AlignRight | Qt::AlignVCenter, QString::number(i + 1));
        paintMaterial(p, QRectF(58, y + 3, 18, line - 6), layers[i].hatch, i);
        p.setPen(QColor(30, 30, 30));
        p.drawText(QRectF(82, y, 500, line), Qt::AlignLeft | Qt::AlignVCenter,
                   fm.elidedText(legendLine(layers[i]), Qt::ElideRight, 500));
    }
}

// Rotating by -90 makes the text read upward beside a vertical section, centred on the given
// point.
void drawSideLabel(QPainter &p, QPointF centre, const QString &text, bool rotated)
{
    p.save();
    p.translate(centre);
    if (rotated)
        p.rotate(-90);
    p.setFont(artFont(14, true));
    p.setPen(QColor(80, 80, 80));
    p.drawText(QRectF(-80, -10, 160, 20), Qt::AlignCenter, text);
    p.restore();
}

} // namespace

void drawLayerSection(QPainter &p, const MeasureFacts &m, bool after, PictureBase base)
{
    const QList<Layer> &layers = after ? m.after : m.before;
    const bool vertical = m.orientation == QLatin1String("vertical");
    // Vertical constructions run 460 units across, and all others 270 units high.
    const double space = vertical ? 460 : 270;
    const double scale = std::min(scaleFor(m.before, space), scaleFor(m.after, space));
    const QList<double> sizes = sizesOf(layers, scale);
    const QSet<QString> old = keysOf(m.before);

    drawHeader(p, 600, base,
               after ? QStringLiteral("Sanierungsmaßnahme") : QStringLiteral("Ausgangssituation"),
               m.part + QStringLiteral(" – ") + m.title);
    drawBadge(p, 584, 66, uText(m.symbol, after ? m.uAfter : m.uBefore, m.unit), after);

    double total = 0, pos = 0;
    for (double s : sizes)
        total += s;
    double mm = 0;
    for (const Layer &l : layers)
        mm += l.thickness;
    // inside first: left (walls), bottom (roofs, attic floors) or top (floors)
    const bool insideAtTop = m.orientation == QLatin1String("down");
    for (int i = 0; i < layers.size(); ++i) {
        QRectF r;
        if (vertical)
            r = QRectF(70 + pos, 150, sizes[i], 230);
        else if (insideAtTop)
            r = QRectF(120, 110 + pos, 390, sizes[i]);
        else
            r = QRectF(120, 380 - pos - sizes[i], 390, sizes[i]);
        paintMaterial(p, r, layers[i].hatch, m.number * 31 + i);
        if (after && !old.contains(layers[i].name + QString::number(layers[i].thickness))) {
            p.setPen(QPen(QColor(46, 140, 70), 2.5));
            p.drawRect(r.adjusted(1, 1, -1, -1));
        }
        const QPointF anchor = r.center();
        // Markers alternate between two offsets so the numbers of neighbouring thin layers do not
        // overlap. A leader line joins each marker to its layer.
        const QPointF marker =
            vertical ? QPointF(anchor.x(), i % 2 ? 110 : 132) : QPointF(i % 2 ? 58 : 86, anchor.y());
        p.setPen(QPen(QColor(60, 60, 60), 0.8));
        p.drawLine(marker, vertical ? QPointF(anchor.x(), 160) : QPointF(130, anchor.y()));
        drawMarker(p, marker, QString::number(i + 1));
        pos += sizes[i];
    }
    // The label states the real millimetre sum, while total is only the drawn length.
    const QString dim = QStringLiteral("%1 mm").arg(mm, 0, 'f', 0);
    if (vertical) {
        drawDimension(p, QPointF(70, 398), QPointF(70 + total, 398), dim);
        drawSideLabel(p, QPointF(40, 265), m.insideLabel, true);
        // The outside label is clamped to x 585 so it stays within the picture.
        drawSideLabel(p, QPointF(std::min(70 + total + 30, 585.0), 265), m.outsideLabel, true);
    } else {
        const double top = insideAtTop ? 110 : 380 - total;
        drawDimension(p, QPointF(530, top), QPointF(530, top + total), dim);
        const double above = top - 12, below = top + total + 12;
        drawSideLabel(p, QPointF(315, above), insideAtTop ? m.insideLabel : m.outsideLabel, false);
        drawSideLabel(p, QPointF(315, below), insideAtTop ? m.outsideLabel : m.insideLabel, false);
    }
    drawLegend(p, layers, 428);
}

void drawLayerDetail(QPainter &p, const MeasureFacts &m)
{
    p.fillRect(QRectF(0, 0, 600, 400), Qt::white);
    drawHeader(p, 600, PictureBase::Bbsr, QStringLiteral("Detail"), m.detail);
    const bool vertical = m.orientation == QLatin1String("vertical");
    const bool insideAtTop = m.orientation == QLatin1String("down");
    // This scale is computed from the after list alone (300 or 160 units), not shared with the
    // before state.
    const QList<double> sizes = sizesOf(m.after, scaleFor(m.after, vertical ? 300 : 160));
    double total = 0;
    for (double s : sizes)
        total += s;
    // the construction as a band with the inside first ...
    const double bandTop = vertical ? 72 : (insideAtTop ? 360 - total : 96);
    double pos = 0;
    for (int i = 0; i < m.after.size(); ++i) {
        QRectF r;
        if (vertical)
            r = QRectF(170 + pos, bandTop, sizes[i], 290);
        else if (insideAtTop)
            r = QRectF(40, bandTop + pos, 520, sizes[i]);
        else
            r = QRectF(40, bandTop + total - pos - sizes[i], 520, sizes[i]);
        paintMaterial(p, r, m.after[i].hatch, m.number * 17 + i);
        pos += sizes[i];
    }
    // ... and the component that joins it from the inside, with its flank insulation
    QRectF join, flank;
    QPointF a, b, c;
    if (vertical) {
        join = QRectF(20, 200, 150, 40);
        flank = QRectF(60, 240, 110, 10);
        a = QPointF(170, 220), b = QPointF(170 + total, 110), c = QPointF(110, 245);
    } else if (insideAtTop) {
        join = QRectF(250, 66, 50, bandTop - 66);
        flank = QRectF(300, bandTop - 70, 10, 70);
        a = QPointF(275, bandTop), b = QPointF(470, bandTop + total), c = QPointF(305, bandTop - 40);
    } else {
        // The joining component fills from the band's lower edge to y 360, and the flank
        // insulation is capped at 70 units.
        join = QRectF(250, bandTop + total, 50, 360 - bandTop - total);
        flank = QRectF(300, bandTop + total, 10, std::min(70.0, join.height()));
        a = QPointF(275, bandTop + total), b = QPointF(470, bandTop), c = QPointF(305, bandTop + total + 30);
    }
    paintMaterial(p, join, vertical ? QStringLiteral("concrete") : QStringLiteral("brick"), m.number);
    paintMaterial(p, flank, QStringLiteral("insulation_mw"), 3);
    p.setPen(QPen(QColor(200, 60, 40, 170), 1.4, Qt::DashLine));
    p.setBrush(Qt::NoBrush);
    // Three dashed rings, of radius 23, 36 and 49, mark point a.
    for (int k = 1; k <= 3; ++k)
        p.drawEllipse(a, 10.0 + 13 * k, 10.0 + 13 * k);
    const QList<QPair<QPointF, QString>> points = {{a, "a"}, {b, "b"}, {c, "c"}};
    for (const auto &[pt, label] : points) {
        // Each label sits 30 right of and 22 above its point, joined by a leader line.
        const QPointF at = pt + QPointF(30, -22);
        p.setPen(QPen(QColor(30, 30, 30), 1));
        p.drawLine(pt, at);
        drawMarker(p, at, label);
    }
    p.setFont(artFont(12));
    p.setPen(QColor(90, 90, 90));
    p.drawText(QRectF(20, 374, 560, 22), Qt::AlignRight, QStringLiteral("Prinzipskizze, nicht maßstäblich"));
}
