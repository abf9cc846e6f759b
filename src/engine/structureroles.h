#pragma once

// What template objects and bands are to a reader of a tagged PDF: the
// structure element their content becomes (see docs/templates.md, the
// attribute "role"). Auto derives it: a memo is a paragraph, a picture a
// figure, a rich text's headings, lists and tables come from the text
// itself, and the page footer is page furniture (an artifact).
namespace engine {

enum class ObjectRole {
    Auto,
    Paragraph,
    Heading1,
    Heading2,
    Heading3,
    Figure,
    Artifact, // page furniture: running headers, rules, decoration
    Toc,      // the lines of an index; each linked line becomes an entry of it
    // In a table row: a header cell of its column, or of its row (a label
    // such as "U-Wert Bestand:" before its value).
    ColumnHeader,
    RowHeader,
};

// The level of a heading role (1 to 3), 0 for every other role.
constexpr int headingLevelOf(ObjectRole role)
{
    switch (role) {
    case ObjectRole::Heading1:
        return 1;
    case ObjectRole::Heading2:
        return 2;
    case ObjectRole::Heading3:
        return 3;
    default:
        return 0;
    }
}

enum class BandRole {
    Auto,        // each object for itself
    TableRow,    // a row of a table; consecutive row bands form one table
    TableHeader, // the header row of such a table
    List,        // a list: the leftmost object holds the labels, the others the items
};

} // namespace engine
