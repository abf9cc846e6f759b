#pragma once

#include "facts.h"

#include <QImage>
#include <QPainter>

// "Td.jpg": the U-values before and after beside the GEG and BEG limits (600 × 400).
void drawUValueChart(QPainter &p, const MeasureFacts &m);
// The sample title picture "Muster.jpg": a detached house (800 × 600 pixels).
QImage titlePicture();
// "Bullet.bmp": the bullet of the pros-and-cons lists (9 × 9 pixels).
QImage bulletPicture();
// Preview picture of a custom text (600 × 400).
void drawCustomTextCover(QPainter &p, const QString &group, const QString &title);
