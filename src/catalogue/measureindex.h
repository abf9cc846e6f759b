#pragma once

#include <QString>

struct AppState;

// Lookups in "selectedindex.txt" (lines "number=ID"), read afresh on every
// call so that an edited index takes effect at once. Both throw CommandError
// when the file cannot be opened: no lookup is possible then.

// The ID of a measure number; empty when the file has none. The number is
// matched against the text before the first "=", ignoring letter case.
QString measureIdOf(const AppState &state, int number);
// The number whose ID equals the text exactly; -1 when none. Only numbers up
// to the file's line count can be found.
int measureNumberOf(const AppState &state, const QString &measureId);

// A number that stands on more than one line: the first line counts (as
// both lookups take it), each later one is named in German, with file and
// line, for the user. Empty when every number is unique. Throws CommandError
// when the file cannot be opened.
QStringList duplicateIndexNumbers(const AppState &state);

bool isWindowDoorMeasure(const QString &measureId);
bool isBuildingServicesMeasure(const QString &measureId);
