#pragma once

#include <QStringView>
#include <vector>

class QTextDocument;

// German typesetting of a text before it is laid out: break opportunities
// and no-break spaces, so that justified and narrow columns need no wide
// gaps, and a number stays on the line of its unit.
//
// Qt's layout cannot hyphenate, but it breaks at a soft hyphen (U+00AD) and
// draws a hyphen there. So the hyphenation points go into the text as soft
// hyphens; every reader of the text (the PDF's text layer, search, a
// picture's alternative text) leaves soft hyphens out, so a hyphenated word
// still reads, extracts and is found whole.
namespace engine {

struct TypesetEdits {
    std::vector<int> softHyphens;  // indexes a soft hyphen goes before, ascending
    std::vector<int> noBreakSpaces; // indexes of blanks that become no-break spaces, ascending
};

// What one paragraph needs (hyphenate: whether its words may be broken).
// Words are left whole that are shorter than five letters, that hold a
// digit (numbers, IDs such as "awm5"), that look like an address (URL,
// e-mail, file), that are written in capitals or with capitals inside
// ("KfW", "iSFP"), that hold a soft hyphen already (the author's breaks
// stand), or that hold letters the German patterns do not know. The parts of
// a compound with a hyphen are hyphenated each on its own. No-break spaces
// join a number and its unit ("20 mm", "85 %", "0,24 W/(m²K)"), abbreviations
// of two letters ("z. B.", "d. h.") and "ca.", "Nr." and the like with the
// number after them.
TypesetEdits germanTypesetting(QStringView paragraph, bool hyphenate);

// Applies germanTypesetting to every paragraph of the document (headings
// and table cells are not hyphenated). Done before the document is laid out: a second run
// changes nothing.
void typesetGerman(QTextDocument &document);

} // namespace engine
