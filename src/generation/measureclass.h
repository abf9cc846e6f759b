#pragma once

#include <QString>

struct AppState;

// The classes by which a measure chooses its template and page builder.
enum class MeasureClass {
    None,               // no measure ID known to the catalogue
    Standard,
    Special,            // da1, da2, ad1 .. ad4
    BuildingServices,   // ab1 .. ab10
    WindowDoor,         // f1pvc .. f10
};

// Classes compare the ID exactly; a standard measure must have a number in
// the measure index (which is read for it).
MeasureClass classOfMeasure(const AppState &state, const QString &measureId);

inline bool isDescriptionClass(MeasureClass c)
{
    return c == MeasureClass::BuildingServices || c == MeasureClass::WindowDoor;
}
