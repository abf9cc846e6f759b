/*
 * Paints the material symbols of construction drawings. paintMaterial clips to the rectangle and
 * fills it with the base colour from materialColour. It then picks a pattern by hatch name:
 * families of diagonal lines, scattered dots, the insulation loop chain, wavy wood grain, or
 * inline concrete triangles and gravel pebbles. Every random-looking pattern draws from a
 * QRandomGenerator seeded with the caller's seed, so the same seed gives the same picture on every
 * run. A dark outline is drawn last, outside the clip.
 */
#include "hatching.h"

#include <QMap>
#include <QPainterPath>
#include <QRandomGenerator>
#include <cmath>

// The static map is built once, on the first call. Any name not in it, the empty string included,
// falls back to light grey (230, 230, 230).
QColor materialColour(const QString &h)
{
    static const QMap<QString, QColor> colours = {
        {"plaster", QColor(236, 232, 222)},        {"brick", QColor(214, 132, 98)},
        {"stone", QColor(170, 166, 156)},          {"concrete", QColor(196, 196, 192)},
        {"screed", QColor(214, 212, 204)},         {"tile", QColor(150, 112, 92)},
        {"wood", QColor(222, 184, 128)},           {"board", QColor(240, 236, 226)},
        {"gravel", QColor(210, 204, 188)},         {"air", QColor(246, 250, 255)},
        {"membrane", QColor(40, 90, 170)},         {"insulation_mw", QColor(250, 226, 120)},
        {"insulation_eps", QColor(246, 246, 250)}, {"insulation_pur", QColor(246, 236, 170)},
        {"insulation_wf", QColor(212, 168, 112)},  {"insulation_cs", QColor(238, 240, 232)},
        {"insulation_vip", QColor(200, 214, 228)}, {"insulation_plaster", QColor(248, 240, 200)},
    };
    return colours.value(h, QColor(230, 230, 230));
}

bool isMembrane(const QString &hatch)
{
    return hatch == QLatin1String("membrane");
}

namespace {

// Each line runs from the bottom edge to the top edge and shifts sideways by height / tan(angle).
// At 45° it leans right by the full height, and at 135° tan is negative, so it leans left. Start
// offsets run from -(width + height) to +(width + height), so lines that begin left of the
// rectangle still cross it, and the clip set by paintMaterial trims the overhang. Example: a 100 ×
// 40 rectangle with step 7 gives span 140 and 40 lines.
void diagonal(QPainter &p, const QRectF &r, double step, double angle, const QPen &pen)
{
    p.setPen(pen);
    const double span = r.width() + r.height();
    const double slope = std::tan(angle * M_PI / 180.0);
    for (double x = -span; x < span; x += step)
        p.drawLine(QPointF(r.left() + x, r.bottom()), QPointF(r.left() + x + r.height() / slope, r.top()));
}

// Scatters count filled circles uniformly over r. The same seed always gives the same positions,
// and a count of zero draws nothing.
void dots(QPainter &p, const QRectF &r, int count, double radius, const QColor &c, int seed)
{
    QRandomGenerator rng(seed);
    p.setPen(Qt::NoPen);
    p.setBrush(c);
    for (int i = 0; i < count; ++i)
        p.drawEllipse(QPointF(r.left() + rng.bounded(r.width()), r.top() + rng.bounded(r.height())), radius,
                      radius);
}

// The insulation symbol of construction drawings: a chain of loops across
// the layer, running along its length.
void loops(QPainter &p, const QRectF &r, const QPen &pen)
{
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    // The longer side is taken as the layer's length, and a square counts as vertical.
    const bool vertical = r.height() >= r.width();
    const double thick = vertical ? r.width() : r.height();
    const double length = vertical ? r.height() : r.width();
    // Loops are at least 6 units long, otherwise 45 % of the thickness. Example: a layer 20 thick
    // gives max(6, 9) = 9.
    const double step = std::max(6.0, thick * 0.45);
    QPainterPath path;
    // Each loop is a cubic that starts 2 units inside the near edge, bulges 20 % of the thickness
    // past the far edge (trimmed by the clip) and returns one step further on. Running to length +
    // step makes the last loop cover the far end.
    for (double s = 0; s < length + step; s += step) {
        const double a = s, b = s + step;
        if (vertical)
            path.moveTo(r.left() + 2, r.top() + a),
                path.cubicTo(r.right() + thick * 0.2, r.top() + a, r.right() + thick * 0.2, r.top() + b,
                             r.left() + 2, r.top() + b);
        else
            path.moveTo(r.left() + a, r.bottom() - 2),
                path.cubicTo(r.left() + a, r.top() - thick * 0.2, r.left() + b, r.top() - thick * 0.2,
                             r.left() + b, r.bottom() - 2);
    }
    p.drawPath(path);
}

// Draws one wavy line every 7 units across the thickness, starting 3 units in. A layer 3 units
// thick or less gets no lines.
void grain(QPainter &p, const QRectF &r, const QPen &pen, int seed)
{
    QRandomGenerator rng(seed);
    p.setPen(pen);
    const bool vertical = r.height() >= r.width();
    const double thick = vertical ? r.width() : r.height();
    for (double o = 3; o < thick; o += 7) {
        QPainterPath path;
        // Each line gets its own wave amplitude between 1.5 and 3.5 from the seeded generator.
        // Using o as the phase keeps neighbouring lines from running in parallel.
        const double wobble = 1.5 + rng.bounded(2.0);
        const double length = vertical ? r.height() : r.width();
        for (double s = 0; s <= length; s += 8) {
            const double d = o + wobble * std::sin(s / 23.0 + o);
            const QPointF pt =
                vertical ? QPointF(r.left() + d, r.top() + s) : QPointF(r.left() + s, r.top() + d);
            // The first point starts the path and every later point extends it.
            s == 0 ? path.moveTo(pt) : path.lineTo(pt);
        }
        p.drawPath(path);
    }
}

} // namespace

void paintMaterial(QPainter &p, const QRectF &r, const QString &h, int seed)
{
    // save() and setClipRect keep every pattern inside r. restore() then lifts the clip so the
    // outline drawn afterwards is not cut.
    p.save();
    p.setClipRect(r);
    p.fillRect(r, materialColour(h));
    const QPen thin(QColor(90, 80, 70), 0.8);
    if (h == "brick") {
        diagonal(p, r, 7, 45, QPen(QColor(150, 70, 50), 0.9));
    } else if (h == "stone") {
        diagonal(p, r, 9, 45, thin);
        diagonal(p, r, 9, 135, thin);
    } else if (h == "concrete" || h == "screed") {
        // One dot per 35 square units for concrete and one per 60 for screed. Example: 100 × 35 =
        // 3500 gives 100 dots for concrete and 58 for screed.
        dots(p, r, int(r.width() * r.height() / (h == "screed" ? 60 : 35)), 0.9, QColor(110, 110, 110), seed);
        if (h == "concrete") {
            // seed + 7 places the triangles independently of the dots, which used seed itself.
            // There is one triangle per 300 square units.
            QRandomGenerator rng(seed + 7);
            p.setPen(QPen(QColor(100, 100, 100), 0.8));
            p.setBrush(Qt::NoBrush);
            for (int i = 0; i < int(r.width() * r.height() / 300); ++i) {
                const QPointF c(r.left() + rng.bounded(r.width()), r.top() + rng.bounded(r.height()));
                p.drawPolygon(QPolygonF({c + QPointF(0, -3), c + QPointF(3, 2), c + QPointF(-3, 2)}));
            }
        }
    } else if (h == "plaster" || h == "insulation_plaster" || h == "insulation_cs") {
        // Dots here are denser (one per 25 square units) and smaller than concrete's.
        dots(p, r, int(r.width() * r.height() / 25), 0.6, QColor(140, 130, 110), seed);
    } else if (h == "tile") {
        diagonal(p, r, 4, 60, QPen(QColor(90, 60, 50), 0.8));
    } else if (h == "wood") {
        grain(p, r, QPen(QColor(170, 125, 75), 0.7), seed);
    } else if (h == "board") {
        diagonal(p, r, 12, 30, QPen(QColor(160, 150, 130), 0.7));
    } else if (h == "gravel") {
        QRandomGenerator rng(seed);
        p.setPen(QPen(QColor(110, 100, 90), 0.8));
        p.setBrush(Qt::NoBrush);
        // One pebble per 40 square units, each with random radii of 1.5–4 by 1.2–3.2.
        for (int i = 0; i < int(r.width() * r.height() / 40); ++i)
            p.drawEllipse(QPointF(r.left() + rng.bounded(r.width()), r.top() + rng.bounded(r.height())),
                          1.5 + rng.bounded(2.5), 1.2 + rng.bounded(2.0));
    } else if (h == "insulation_mw" || h == "insulation_wf") {
        loops(p, r, QPen(h == "insulation_mw" ? QColor(170, 130, 20) : QColor(120, 80, 40), 0.9));
    } else if (h == "insulation_eps") {
        diagonal(p, r, 8, 45, QPen(QColor(150, 150, 170), 0.7));
        diagonal(p, r, 8, 135, QPen(QColor(150, 150, 170), 0.7));
    } else if (h == "insulation_pur") {
        diagonal(p, r, 6, 45, QPen(QColor(190, 160, 60), 0.8));
    } else if (h == "insulation_vip") {
        p.setPen(QPen(QColor(60, 90, 130), 1.2));
        // The inset frame is drawn 2 units inside the edge, before the diagonals.
        p.drawRect(r.adjusted(2, 2, -2, -2));
        diagonal(p, r, 10, 45, QPen(QColor(120, 140, 170), 0.6));
    } else if (h == "membrane") {
        p.fillRect(r, QColor(40, 90, 170));
    }
    p.restore();
    // The outline style stays set on the painter after the call returns.
    p.setPen(QPen(QColor(50, 50, 50), 1));
    p.setBrush(Qt::NoBrush);
    p.drawRect(r);
}
