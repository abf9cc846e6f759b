/*
 * Draws the window and door pictures, the building-services pictures and their "Ap.jpg" detail.
 * Both section functions draw a header, build a scene from local helpers and add a caption at the
 * bottom, all in a 600 × 600 unit space. drawJamb shows a jamb seen from above; house, radiators
 * and box assemble the plant. drawEquipmentDetail reuses drawJamb, shifted up, or draws a pipe
 * sketch in 600 × 400 units, then sets the markers a–c. Materials come from paintMaterial with
 * fixed seeds, so each picture comes out the same on every run.
 */
#include "schematics.h"

#include "hatching.h"

#include <QFontMetricsF>
#include <QPainterPath>
#include <QRegularExpression>

namespace {

void caption(QPainter &p, const QRectF &r, const QString &text, int size = 14)
{
    p.setPen(QColor(30, 30, 30));
    p.setFont(artFont(size));
    p.drawText(r, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, text);
}

void glass(QPainter &p, double left, double right, double y)
{
    p.setPen(QPen(QColor(70, 140, 200), 3));
    p.drawLine(QPointF(left, y), QPointF(right, y));
}

// One jamb: wall, frame profile and panes, seen from above.
void drawJamb(QPainter &p, const MeasureFacts &m, bool after)
{
    const bool door = m.door;
    // After the measure the pane count comes from the facts. Before it, a U-value above 4 gives
    // one pane and anything else two. Example: uBefore 5.0 gives single glazing, and 2.8 gives two
    // panes.
    const int panes = after ? m.panes : (m.uBefore > 4 ? 1 : 2);
    paintMaterial(p, QRectF(40, 110, 140, 300), QStringLiteral("brick"), m.number);
    paintMaterial(p, QRectF(420, 110, 140, 300), QStringLiteral("brick"), m.number + 1);
    // A PUR core is inset into each frame profile (16 units at the sides, 20 at top and bottom),
    // but only after the measure and only when uAfter is below 1.0.
    const bool warmFrame = after && (m.uAfter < 1.0);
    // The "board" hatch is used only after the measure for a frame naming "Kunststoff". Every
    // other case, the before state included, draws wood.
    const QString frameHatch = m.frame.contains(QLatin1String("Kunststoff")) && after
                                   ? QStringLiteral("board")
                                   : QStringLiteral("wood");
    const QRectF frameL(180, 200, 60, 110), frameR(360, 200, 60, 110);
    paintMaterial(p, frameL, frameHatch, 5);
    paintMaterial(p, frameR, frameHatch, 6);
    if (warmFrame) {
        paintMaterial(p, frameL.adjusted(16, 20, -16, -20), QStringLiteral("insulation_pur"), 1);
        paintMaterial(p, frameR.adjusted(16, 20, -16, -20), QStringLiteral("insulation_pur"), 2);
    }
    if (door) {
        paintMaterial(p, QRectF(240, 225, 120, 60), QStringLiteral("wood"), 9);
        if (after)
            paintMaterial(p, QRectF(246, 238, 108, 34), QStringLiteral("insulation_pur"), 4);
    } else {
        // panes run across the opening, one behind the other in the depth of the frame
        paintMaterial(p, QRectF(240, 222, 120, 66), frameHatch, 7);
        // The white gap inside the frame piece is where the glass lines go.
        p.fillRect(QRectF(246, 226, 108, 58), Qt::white);
        // A single pane sits at y 255, and more panes spread evenly from 236 to 274. Example: 3
        // panes lie at 236, 255 and 274. With 0 panes no glass is drawn.
        for (int i = 0; i < panes; ++i)
            glass(p, 244, 356, panes == 1 ? 255 : 236 + i * 38.0 / (panes - 1));
    }
    // After the measure, green dotted lines run along the top of both frame profiles. Before it,
    // red "~ Zugluft ~" text appears above and below the opening.
    if (after) {
        p.setPen(QPen(QColor(46, 140, 70), 3, Qt::DotLine));
        p.drawLine(QPointF(180, 196), QPointF(240, 196));
        p.drawLine(QPointF(360, 196), QPointF(420, 196));
    } else {
        p.setPen(QPen(QColor(196, 60, 44), 2));
        for (double y : {190.0, 320.0})
            p.drawText(QRectF(180, y - 8, 240, 16), Qt::AlignCenter, QStringLiteral("~ Zugluft ~"));
    }
    p.setFont(artFont(14, true));
    p.setPen(QColor(80, 80, 80));
    // "außen" is labelled at the top of the picture and "innen" at the bottom.
    p.drawText(QRectF(40, 418, 520, 20), Qt::AlignLeft, QStringLiteral("innen"));
    p.drawText(QRectF(40, 86, 520, 20), Qt::AlignLeft, QStringLiteral("außen"));
}

// The ground line sits at y 420, and the optional basement hangs below it.
void house(QPainter &p, bool withBasement)
{
    p.setPen(QPen(QColor(60, 60, 60), 2));
    p.setBrush(QColor(250, 248, 240));
    p.drawRect(QRectF(120, 200, 300, 220));
    p.setBrush(QColor(180, 80, 60));
    p.drawPolygon(QPolygonF({QPointF(100, 200), QPointF(270, 90), QPointF(440, 200)}));
    if (withBasement) {
        p.setBrush(QColor(225, 225, 220));
        p.drawRect(QRectF(120, 420, 300, 90));
    }
    p.setPen(QPen(QColor(90, 130, 60), 3));
    p.drawLine(QPointF(20, 420), QPointF(580, 420));
    p.setPen(QPen(QColor(60, 60, 60), 1.5));
    p.setBrush(QColor(190, 215, 235));
    for (const QRectF &w : {QRectF(300, 260, 40, 50), QRectF(300, 350, 40, 50), QRectF(250, 140, 40, 40)})
        p.drawRect(w);
}

// The font starts at 12 and shrinks in steps of 0.5 until the widest whitespace-separated word
// fits the box width minus 6. It stops at 7 even if the word still does not fit. Example: a
// 60-wide box needs every word within 54 units. An empty label keeps size 12.
void box(QPainter &p, const QRectF &r, const QString &label, const QColor &fill)
{
    p.setPen(QPen(QColor(40, 40, 40), 1.5));
    p.setBrush(fill);
    p.drawRoundedRect(r, 4, 4);
    // the longest word must fit the box
    double size = 12;
    for (; size > 7; size -= 0.5) {
        const QFontMetricsF fm(artFont(size, true));
        double widest = 0;
        for (const QString &word : label.split(QRegularExpression(QStringLiteral("\\s")), Qt::SkipEmptyParts))
            widest = std::max(widest, fm.horizontalAdvance(word));
        if (widest <= r.width() - 6)
            break;
    }
    p.setFont(artFont(size, true));
    p.setPen(QColor(20, 20, 20));
    p.drawText(r, Qt::AlignCenter | Qt::TextWordWrap, label);
}

// A red riser at x 170 feeds two radiators at y 380 and 270. Each gets a "V" marker only when
// valves is true.
void radiators(QPainter &p, bool valves)
{
    p.setPen(QPen(QColor(200, 60, 40), 2));
    p.drawLine(QPointF(170, 470), QPointF(170, 260));
    for (double y : {380.0, 270.0}) {
        p.drawLine(QPointF(170, y + 20), QPointF(200, y + 20));
        box(p, QRectF(200, y, 60, 30), QString(), QColor(245, 245, 245));
        if (valves)
            drawMarker(p, QPointF(268, y + 6), QStringLiteral("V"));
    }
}

} // namespace

// The badge shows uBefore or uAfter to match the state. The caption names the new frame plus
// either the insulated door leaf or the pane count, or the old window before the measure.
void drawWindowSection(QPainter &p, const MeasureFacts &m, bool after, PictureBase base)
{
    drawHeader(p, 600, base,
               after ? QStringLiteral("Sanierungsmaßnahme") : QStringLiteral("Ausgangssituation"), m.title);
    drawBadge(p, 584, 66, uText(m.symbol, after ? m.uAfter : m.uBefore, m.unit), after);
    drawJamb(p, m, after);
    caption(p, QRectF(30, 450, 540, 140),
            after ? QStringLiteral("Neu: %1%2")
                        .arg(m.frame, m.door ? QStringLiteral(", gedämmtes Türblatt")
                                             : QStringLiteral(", %1-fach Wärmeschutzglas").arg(m.panes))
                  : QStringLiteral("Bestand: %1").arg(m.old));
}

// Radiator valves appear only after a "balancing" measure. The boiler, chimney and flue are drawn
// in every before state, and after the measure for the schemes that keep a boiler. "heatpump",
// "pellet" and "chp" put their own boxes in the boiler's place. An unknown scheme after the
// measure draws neither.
void drawServiceScheme(QPainter &p, const MeasureFacts &m, bool after, PictureBase base)
{
    drawHeader(p, 600, base,
               after ? QStringLiteral("Sanierungsmaßnahme") : QStringLiteral("Ausgangssituation"), m.title);
    house(p, true);
    radiators(p, after && m.scheme == QLatin1String("balancing"));
    const QString &s = m.scheme;
    const QString device = after ? m.title : QStringLiteral("Bestand");
    if (!after || s == "boiler" || s == "balancing" || s == "pv" || s == "solar" || s == "exhaust" ||
        s == "ventilation") {
        // The box takes the measure's title and green fill only after a "boiler" measure, and
        // otherwise shows "Kessel".
        box(p, QRectF(140, 440, 90, 55), after && s == "boiler" ? m.title : QStringLiteral("Kessel"),
            after && s == "boiler" ? QColor(200, 230, 200) : QColor(220, 200, 190));
        paintMaterial(p, QRectF(372, 100, 20, 340), QStringLiteral("brick"), 11);
        p.setPen(QPen(QColor(90, 90, 90), 3));
        p.drawLine(QPointF(230, 455), QPointF(372, 455));
    }
    if (after) {
        // The storage tank takes the boiler's spot. The outdoor unit on the right carries a fan
        // circle, and a red line joins the two.
        if (s == "heatpump") {
            box(p, QRectF(140, 440, 90, 55), QStringLiteral("Speicher"), QColor(220, 235, 250));
            box(p, QRectF(460, 330, 110, 90), QStringLiteral("Wärmepumpe\n\n"), QColor(200, 230, 200));
            p.setPen(QPen(QColor(60, 60, 60), 1.5));
            p.setBrush(Qt::NoBrush);
            p.drawEllipse(QPointF(510, 400), 14, 14);
            p.setPen(QPen(QColor(200, 60, 40), 2));
            p.drawLine(QPointF(460, 400), QPointF(230, 470));
        } else if (s == "pellet") {
            box(p, QRectF(140, 440, 90, 55), QStringLiteral("Pelletkessel"), QColor(200, 230, 200));
            box(p, QRectF(290, 435, 110, 65), QStringLiteral("Pelletlager"), QColor(230, 210, 160));
        } else if (s == "chp") {
            box(p, QRectF(140, 440, 90, 55), QStringLiteral("BHKW"), QColor(200, 230, 200));
            box(p, QRectF(250, 430, 50, 75), QStringLiteral("Puffer"), QColor(220, 235, 250));
            box(p, QRectF(320, 440, 60, 55), QStringLiteral("Spitzen-\nkessel"), QColor(220, 200, 190));
        } else if (s == "solar" || s == "pv") {
            // Four panels climb the roof slope, stepping 30 right and 19.5 down each. A vertical
            // line leads from the roof to the box below, red for solar and dark for PV.
            p.setPen(QPen(QColor(30, 40, 80), 1));
            for (int i = 0; i < 4; ++i) {
                const double x = 290 + i * 30;
                p.setBrush(s == "solar" ? QColor(40, 70, 130) : QColor(20, 30, 60));
                p.drawPolygon(QPolygonF({QPointF(x, 130 + i * 19.5), QPointF(x + 28, 148 + i * 19.5),
                                         QPointF(x + 40, 140 + i * 19.5), QPointF(x + 12, 122 + i * 19.5)}));
            }
            box(p, QRectF(250, 440, 70, 55),
                s == "solar" ? QStringLiteral("Solar-\nspeicher") : QStringLiteral("Wechsel-\nrichter"),
                QColor(220, 235, 250));
            p.setPen(QPen(s == "solar" ? QColor(200, 60, 40) : QColor(40, 40, 40), 2));
            p.drawLine(QPointF(330, 160), QPointF(330, 440));
        } else if (s == "ventilation" || s == "exhaust") {
            // The unit sits on the upper floor. A blue duct runs down to y 400 and branches at y
            // 300 and 390.
            box(p, QRectF(250, 205, 110, 40),
                s == "ventilation" ? QStringLiteral("Lüftungsgerät WRG") : QStringLiteral("Abluftventilator"),
                QColor(200, 230, 200));
            p.setPen(QPen(QColor(60, 120, 200), 3));
            p.drawLine(QPointF(300, 245), QPointF(300, 400));
            for (double y : {300.0, 390.0})
                p.drawLine(QPointF(300, y), QPointF(400, y));
        }
    }
    // After the measure the caption shows m.fresh, and before it m.old.
    caption(p, QRectF(30, 520, 540, 70),
            after ? QStringLiteral("Neu: %1").arg(m.fresh) : QStringLiteral("Bestand: %1").arg(m.old));
    Q_UNUSED(device);
}

// Windows reuse the after-state jamb, shifted up 60 inside save/restore so the markers drawn later
// are unaffected. Services get a title box with a red and a blue pipe, each in a mineral-wool
// sleeve. The markers a–c sit at the same fixed points for both kinds.
void drawEquipmentDetail(QPainter &p, const MeasureFacts &m)
{
    p.fillRect(QRectF(0, 0, 600, 400), Qt::white);
    drawHeader(p, 600, PictureBase::Bbsr, QStringLiteral("Detail"), m.detail);
    if (m.kind == QLatin1String("window")) {
        p.save();
        p.translate(0, -60);
        drawJamb(p, m, true);
        p.restore();
    } else {
        box(p, QRectF(60, 120, 160, 110), m.title, QColor(200, 230, 200));
        p.setPen(QPen(QColor(200, 60, 40), 6));
        p.drawLine(QPointF(220, 150), QPointF(540, 150));
        p.setPen(QPen(QColor(60, 120, 200), 6));
        p.drawLine(QPointF(220, 200), QPointF(540, 200));
        paintMaterial(p, QRectF(300, 138, 200, 24), QStringLiteral("insulation_mw"), 3);
        paintMaterial(p, QRectF(300, 188, 200, 24), QStringLiteral("insulation_mw"), 4);
    }
    const QList<QPointF> points = {{300, 150}, {470, 200}, {140, 300}};
    const QStringList labels = {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")};
    for (int i = 0; i < 3; ++i)
        drawMarker(p, points[i] + QPointF(20, -24), labels[i]);
    p.setFont(artFont(12));
    p.setPen(QColor(90, 90, 90));
    p.drawText(QRectF(20, 372, 560, 22), Qt::AlignRight, QStringLiteral("Prinzipskizze, nicht maßstäblich"));
}
