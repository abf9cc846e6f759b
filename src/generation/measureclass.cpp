/*
 * Sorts a measure ID into a class: the named ID groups are tested first, and only then the index
 * number.
 */
#include "generation/measureclass.h"

#include "catalogue/measureindex.h"
#include "catalogue/sections.h"

MeasureClass classOfMeasure(const AppState &state, const QString &measureId)
{
    if (isSpecialMeasure(measureId))
        return MeasureClass::Special;
    if (isBuildingServicesMeasure(measureId))
        return MeasureClass::BuildingServices;
    if (isWindowDoorMeasure(measureId))
        return MeasureClass::WindowDoor;
    // An empty ID never reaches the index, and -1 marks an ID without a number.
    if (!measureId.isEmpty() && measureNumberOf(state, measureId) != -1)
        return MeasureClass::Standard;
    return MeasureClass::None;
}
