#pragma once

#include <QColor>
#include <QFont>
#include <QPainter>
#include <QString>

// Shared frame of all catalogue pictures: a header band with title and
// subtitle, a U-value badge, and helpers for text and dimension lines. All
// pictures are drawn in a logical space of 600 units width.
enum class PictureBase { Isfp, Bbsr };

QFont artFont(double size, bool bold = false);
void drawHeader(QPainter &p, double width, PictureBase base, const QString &title, const QString &subtitle);
// A rounded badge right-aligned at (right, top); red for the state before, green after.
void drawBadge(QPainter &p, double right, double top, const QString &text, bool good);
// A dimension line from a to b with end ticks and its text centred beside it.
void drawDimension(QPainter &p, QPointF a, QPointF b, const QString &text);
// A numbered circle, the marker that the picture legend refers to.
void drawMarker(QPainter &p, QPointF centre, const QString &label);
QString uText(const QString &symbol, double value, const QString &unit);
