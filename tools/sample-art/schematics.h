#pragma once

#include "canvas.h"
#include "facts.h"

// Windows and doors: horizontal section through the jamb (600 × 600 units).
void drawWindowSection(QPainter &p, const MeasureFacts &m, bool after, PictureBase base);
// Building services: the house with its plant before or after (600 × 600).
void drawServiceScheme(QPainter &p, const MeasureFacts &m, bool after, PictureBase base);
// "Ap.jpg" of windows and services (600 × 400).
void drawEquipmentDetail(QPainter &p, const MeasureFacts &m);
