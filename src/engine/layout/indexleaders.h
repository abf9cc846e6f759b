#pragma once

class QTextDocument;

// The dotted leaders of an index: a paragraph of an index column that ends
// in dots ("   Außenwand dämmen.........") has them as its leader. The
// dots are marked as decoration (a tagged PDF leaves them out of the text)
// and spaced out so that every leader ends at the column's right edge,
// next to the page numbers, instead of wherever its last whole dot fits.
namespace engine {

// The document is laid out (at the column's width).
void alignIndexLeaders(QTextDocument &document);

} // namespace engine
