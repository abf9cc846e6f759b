#pragma once

#include <QString>

struct AppState;

// The two U-value texts of a measure's thermal data ("ElTd.txt", always from
// the measure folder), e.g. "U<sub>W</sub> 0,24 W/(m²K)". which: 0 the first,
// anything else the second. A missing file gives "U<sub></sub>".
QString uValueText(const AppState &state, const QString &key, int which);

// The same from the file's text (as readTextFile gives it). The layout read:
// the first bold part's "</b>" is followed by five characters, the two
// characters of the first subscript and the first value up to the next "<b>";
// the second bold part's "</b>" by five characters, the subscript (two
// characters when it begins with "A", else one), one separator and the second
// value up to the third "<b>" ("<br>" tags not counted). On text that does
// not follow this layout the result is defined but meaningless; nothing
// outside the text is read.
QString uValueTextOf(const QString &thermalDataText, int which);

// The text of the state before (state 1) or after (any other state) the
// measure, from the file of the caption "Abbildungen für Ausgangssituation +
// Sanierungsmaßnahme" in the measure folder: it begins seven characters after
// the first "alt" / "neu" and ends before the next "<"; empty without a "<".
QString stateText(const AppState &state, const QString &key, int which);
QString stateTextOf(const QString &text, int which);
