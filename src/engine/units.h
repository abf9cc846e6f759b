#pragma once

#include <QtGlobal>

// The engine's units in one place. Templates and prepared pages measure in
// screen units of 1/96 inch (what designers and the height thresholds of the
// page builders expect), paper in millimetres, fonts in points, RTF in twips.
namespace engine {

constexpr qreal kScreenUnitsPerInch = 96;
constexpr qreal kMillimetresPerInch = 25.4;
constexpr qreal kPointsPerInch = 72;
constexpr qreal kTwipsPerInch = 1440;
constexpr qreal kTwipsPerScreenUnit = kTwipsPerInch / kScreenUnitsPerInch;

constexpr qreal mmToUnits(qreal mm)
{
    return mm * kScreenUnitsPerInch / kMillimetresPerInch;
}

} // namespace engine
