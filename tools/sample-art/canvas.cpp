/*
 * Drawing helpers shared by the sample pictures. drawHeader, drawBadge, drawDimension and
 * drawMarker each set their own pen, brush or font on the painter before drawing, so the painter's
 * state has changed after every call. uText formats a U-value label with germanNumber.
 */
#include "canvas.h"

#include "facts.h"

#include <QFontMetricsF>
#include <QLineF>

QFont artFont(double size, bool bold)
{
    QFont f(QStringLiteral("Liberation Sans"));
    // The size is truncated to whole pixels, so 13.7 becomes 13.
    f.setPixelSize(int(size));
    f.setBold(bold);
    return f;
}

void drawHeader(QPainter &p, double width, PictureBase base, const QString &title, const QString &subtitle)
{
    // The band is 58 units high: teal for Isfp, grey for Bbsr. The title sits in its upper part,
    // the subtitle in its lower part.
    const QColor band = base == PictureBase::Isfp ? QColor(0, 112, 120) : QColor(60, 64, 72);
    p.fillRect(QRectF(0, 0, width, 58), band);
    p.setPen(Qt::white);
    p.setFont(artFont(22, true));
    p.drawText(QRectF(16, 6, width - 32, 28), Qt::AlignLeft | Qt::AlignVCenter, title);
    p.setFont(artFont(14));
    // The subtitle is cut with an ellipsis at width - 32, the width of its text rectangle, so it
    // never runs past the band.
    p.drawText(QRectF(16, 32, width - 32, 22), Qt::AlignLeft | Qt::AlignVCenter,
               QFontMetricsF(p.font()).elidedText(subtitle, Qt::ElideRight, width - 32));
}

void drawBadge(QPainter &p, double right, double top, const QString &text, bool good)
{
    p.setFont(artFont(15, true));
    // The badge is 20 units wider than its text, 10 on each side, and extends leftwards from
    // right.
    const double w = QFontMetricsF(p.font()).horizontalAdvance(text) + 20;
    const QRectF r(right - w, top, w, 26);
    p.setPen(Qt::NoPen);
    p.setBrush(good ? QColor(46, 140, 70) : QColor(196, 60, 44));
    p.drawRoundedRect(r, 6, 6);
    p.setPen(Qt::white);
    p.drawText(r, Qt::AlignCenter, text);
}

void drawDimension(QPainter &p, QPointF a, QPointF b, const QString &text)
{
    p.setPen(QPen(QColor(40, 40, 40), 1));
    p.drawLine(a, b);
    const QLineF line(a, b);
    // n is 6 units across the line and t 4 units along it. Each end gets a 12-unit cross tick and
    // a slanted stroke from e - 0.6n - t to e + 0.6n + t.
    const QLineF normal = line.normalVector().unitVector();
    const QPointF n(normal.dx() * 6, normal.dy() * 6);
    const QPointF t(line.unitVector().dx() * 4, line.unitVector().dy() * 4);
    for (const QPointF &e : {a, b}) {
        p.drawLine(e - n, e + n);
        p.drawLine(e - n * 0.6 - t, e + n * 0.6 + t);
    }
    p.setFont(artFont(13));
    const QPointF mid = (a + b) / 2;
    // Lines within 1 unit of level count as horizontal and get their text centred below them in a
    // 240-wide box. Any other line gets its text 8 units right of its midpoint, centred
    // vertically.
    const bool horizontal = std::abs(a.y() - b.y()) < 1;
    p.drawText(horizontal ? QRectF(mid.x() - 120, mid.y() + 3, 240, 18)
                          : QRectF(mid.x() + 8, mid.y() - 9, 200, 18),
               horizontal ? Qt::AlignHCenter | Qt::AlignTop : Qt::AlignLeft | Qt::AlignVCenter, text);
}

void drawMarker(QPainter &p, QPointF centre, const QString &label)
{
    p.setPen(QPen(QColor(30, 30, 30), 1.2));
    p.setBrush(Qt::white);
    p.drawEllipse(centre, 10, 10);
    p.setFont(artFont(12, true));
    // The label fits a 20 × 20 square on the 10-unit circle, so only short labels show whole.
    p.drawText(QRectF(centre.x() - 10, centre.y() - 10, 20, 20), Qt::AlignCenter, label);
}

QString uText(const QString &symbol, double value, const QString &unit)
{
    // mid(1) drops the first character of symbol. For example, uText("Uw", 1.3, "W/(m²K)") gives
    // "Uw = 1,30 W/(m²K)".
    return QStringLiteral("U%1 = %2 %3").arg(symbol.mid(1), germanNumber(value, 2), unit);
}
