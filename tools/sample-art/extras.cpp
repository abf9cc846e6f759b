/*
 * Draws the extra catalogue pictures: a U-value bar chart, the title house, the list bullet and a
 * custom-text cover. The chart and the cover paint onto the caller's painter in the 600 × 400
 * logical space, using the header and fonts from canvas.cpp. titlePicture and bulletPicture
 * create, paint and return their own images.
 */
#include "extras.h"

#include "canvas.h"

#include <QLinearGradient>
#include <cmath>

void drawUValueChart(QPainter &p, const MeasureFacts &m)
{
    p.fillRect(QRectF(0, 0, 600, 400), Qt::white);
    // Measures of kind "service" are labelled per metre of pipe instead of by their part.
    const QString subject =
        m.kind == QLatin1String("service") ? QStringLiteral("Verteilleitungen, je Meter Leitung") : m.part;
    drawHeader(p, 600, PictureBase::Bbsr, QStringLiteral("Wärmedurchgangskoeffizient"),
               subject + QStringLiteral(" in ") + m.unit);
    struct Bar {
        QString label;
        double value;
        QColor colour;
    };
    QList<Bar> bars = {{QStringLiteral("Bestand"), m.uBefore, QColor(196, 60, 44)},
                       {QStringLiteral("saniert"), m.uAfter, QColor(46, 140, 70)}};
    // GEG and BEG limits are stored as text with a decimal comma; the comma becomes a point before
    // conversion, and text that is not a number gives 0.
    const auto number = [](const QString &s) {
        return QString(s).replace(QLatin1Char(','), QLatin1Char('.')).toDouble();
    };
    // The chart has two bars, or four when a GEG limit is present.
    if (!m.geg.isEmpty()) {
        bars.append({QStringLiteral("GEG"), number(m.geg), QColor(120, 120, 130)});
        bars.append({QStringLiteral("BEG"), number(m.beg), QColor(0, 112, 120)});
    }
    double top = 0;
    for (const Bar &b : bars)
        top = std::max(top, b.value);
    // a round axis step (0.1, 0.2, 0.25, 0.5, 1 ...) with four or five steps
    double step = 0.1;
    // The first step s that needs at most five steps up to 1.1 × the highest value is taken. For a
    // highest value of 0.8, 0.88/0.1 = 8.8 is too many and 0.88/0.2 = 4.4 fits. That gives step
    // 0.2, top 1.0 and five steps.
    for (double s : {0.1, 0.2, 0.25, 0.5, 1.0, 2.0})
        if (top * 1.1 / s <= 5) {
            step = s;
            break;
        }
    top = step * std::ceil(top * 1.1 / step);
    // Rounding instead of truncating keeps 4.9999… from counting as 4 steps.
    const int steps = int(std::lround(top / step));
    const QRectF plot(80, 80, 480, 250);
    p.setPen(QPen(QColor(200, 200, 200), 1));
    p.setFont(artFont(12));
    for (int i = 0; i <= steps; ++i) {
        // Gridline i sits i/steps of the plot height above the bottom. Its value is drawn
        // right-aligned between x 10 and 72, just left of the plot at 80.
        const double v = step * i, y = plot.bottom() - plot.height() * i / steps;
        p.setPen(QColor(220, 220, 220));
        p.drawLine(QPointF(plot.left(), y), QPointF(plot.right(), y));
        p.setPen(QColor(80, 80, 80));
        p.drawText(QRectF(10, y - 9, 62, 18), Qt::AlignRight | Qt::AlignVCenter, germanNumber(v, 2));
    }
    // Each bar gets an equal slot and fills its middle 60%. With two bars, a slot is 240 wide and
    // a bar 144 wide, starting 48 into its slot.
    const double slot = plot.width() / bars.size();
    for (int i = 0; i < bars.size(); ++i) {
        // top is at least 1.1 × the largest value, so the tallest bar stays below the plot's top
        // edge, leaving room for its value label 22 units above it.
        const double h = plot.height() * bars[i].value / top;
        const QRectF r(plot.left() + i * slot + slot * 0.2, plot.bottom() - h, slot * 0.6, h);
        p.fillRect(r, bars[i].colour);
        p.setPen(QColor(30, 30, 30));
        p.setFont(artFont(14, true));
        p.drawText(QRectF(r.left() - 20, r.top() - 22, r.width() + 40, 20), Qt::AlignCenter,
                   germanNumber(bars[i].value, 2));
        p.setFont(artFont(14));
        p.drawText(QRectF(r.left() - 20, plot.bottom() + 6, r.width() + 40, 20), Qt::AlignCenter,
                   bars[i].label);
    }
    p.setPen(QPen(QColor(40, 40, 40), 1.5));
    p.drawLine(plot.bottomLeft(), plot.bottomRight());
    p.setFont(artFont(12));
    p.setPen(QColor(90, 90, 90));
    // The footnote follows the same test as the bars: limits are cited only when a GEG value
    // exists.
    p.drawText(QRectF(20, 368, 560, 22), Qt::AlignRight,
               m.geg.isEmpty() ? QStringLiteral("Leitungen im unbeheizten Bereich")
                               : QStringLiteral("Anforderungen: GEG Anlage 7, BEG Einzelmaßnahmen"));
}

QImage titlePicture()
{
    // The gradient runs to y 420; the grass fill drawn next covers everything below that line.
    QImage img(800, 600, QImage::Format_RGB32);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient sky(0, 0, 0, 420);
    sky.setColorAt(0, QColor(120, 170, 220));
    sky.setColorAt(1, QColor(220, 235, 245));
    p.fillRect(img.rect(), sky);
    p.fillRect(QRectF(0, 420, 800, 180), QColor(110, 160, 80));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(80, 120, 60));
    for (const QPointF c : {QPointF(90, 330), QPointF(700, 320), QPointF(740, 360)})
        p.drawEllipse(c, 60, 80);
    p.setBrush(QColor(110, 80, 50));
    p.drawRect(QRectF(85, 390, 10, 40));
    p.drawRect(QRectF(695, 380, 10, 50));
    // walls, roof, chimney
    p.setPen(QPen(QColor(70, 70, 70), 2));
    p.setBrush(QColor(244, 236, 214));
    // The roof is drawn after the walls and starts at y 255, inside their top edge at 250, so it
    // overlaps them without a gap. The chimney comes after the roof so that it lies on top.
    p.drawRect(QRectF(200, 250, 400, 200));
    p.setBrush(QColor(160, 60, 45));
    p.drawPolygon(QPolygonF({QPointF(170, 255), QPointF(400, 110), QPointF(630, 255)}));
    p.setBrush(QColor(120, 60, 50));
    p.drawRect(QRectF(480, 130, 30, 70));
    // windows and door
    p.setBrush(QColor(190, 215, 235));
    for (double x : {240.0, 340.0, 460.0, 540.0})
        p.drawRect(QRectF(x, 290, 50, 60));
    for (double x : {240.0, 540.0})
        p.drawRect(QRectF(x, 370, 50, 60));
    p.drawRect(QRectF(370, 180, 60, 45));
    p.setBrush(QColor(120, 80, 50));
    p.drawRect(QRectF(380, 360, 50, 90));
    p.setPen(QPen(Qt::white, 2));
    // A white line through the middle of each 50-wide upper window (x + 25) splits it into two
    // panes.
    for (double x : {240.0, 340.0, 460.0, 540.0})
        p.drawLine(QPointF(x + 25, 290), QPointF(x + 25, 350));
    p.setPen(QColor(60, 60, 60));
    p.setFont(artFont(18, true));
    p.drawText(QRectF(0, 560, 790, 30), Qt::AlignRight | Qt::AlignVCenter,
               QStringLiteral("Musterstrasse 101, 12345 Musterort"));
    return img;
}

QImage bulletPicture()
{
    // The 9 × 9 image keeps a 1-pixel white border around the 7 × 7 dot.
    QImage img(9, 9, QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 112, 120));
    p.drawEllipse(QRectF(1, 1, 7, 7));
    return img;
}

// The cover puts group in the header's subtitle and word-wraps the title within a 520 × 160 box. A
// teal rule at y 290 and a fixed note sit below it.
void drawCustomTextCover(QPainter &p, const QString &group, const QString &title)
{
    p.fillRect(QRectF(0, 0, 600, 400), QColor(250, 250, 246));
    drawHeader(p, 600, PictureBase::Isfp, QStringLiteral("Eigener Text"), group);
    p.setPen(QColor(30, 30, 30));
    p.setFont(artFont(28, true));
    p.drawText(QRectF(40, 110, 520, 160), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap, title);
    p.setPen(QPen(QColor(0, 112, 120), 4));
    p.drawLine(QPointF(40, 290), QPointF(200, 290));
    p.setFont(artFont(14));
    p.setPen(QColor(90, 90, 90));
    p.drawText(
        QRectF(40, 300, 520, 60), Qt::AlignLeft | Qt::TextWordWrap,
        QStringLiteral("Ergänzender Textbaustein für den Sanierungsbericht, als RTF-Seite eingefügt."));
}
