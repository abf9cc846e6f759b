#pragma once

#include "canvas.h"
#include "facts.h"

// Cross-section of a construction (600 × 600 units): the layers before or
// after the measure at a scale common to both states, numbered markers,
// a legend in the order of the measure's construction list, the overall
// dimension and the U-value.
void drawLayerSection(QPainter &p, const MeasureFacts &m, bool after, PictureBase base);

// The detail of the picture "Ap.jpg" (600 × 400 units): the construction
// after the measure meeting a connecting slab, with the points a), b), c).
void drawLayerDetail(QPainter &p, const MeasureFacts &m);
