#pragma once

#include <QColor>
#include <QPainter>
#include <QRectF>
#include <QString>

// Material symbols of construction drawings: a base colour and a hatch
// pattern per material kind ("brick", "concrete", "insulation_mw" ...).
QColor materialColour(const QString &hatch);
bool isMembrane(const QString &hatch);
// Fills the rectangle with the material's colour and pattern. The seed
// keeps random-looking patterns (gravel, concrete) the same on every run.
void paintMaterial(QPainter &p, const QRectF &r, const QString &hatch, int seed);
