#pragma once

#include <QtGlobal>
#include <memory>
#include <vector>

class QTextDocument;

// Long texts laid out in parts. Qt's document layout slows to a crawl once a
// document grows taller than some 8 million device pixels (about 800 pages
// on the engine's layout device), and a paragraph of many thousand lines
// costs its whole length again wherever one of its lines is looked up. A
// text that long is therefore laid out as a run of documents, each of a
// bounded height, cut between two paragraphs; a paragraph of more than
// kLongestParagraph characters is first cut into paragraphs of that size.
// Texts of ordinary length stay one document, untouched.
namespace engine {

constexpr int kLongestParagraph = 20000;

// Cuts paragraphs longer than kLongestParagraph into consecutive paragraphs,
// after a blank where there is one near the limit. The pieces read as one
// paragraph: no spacing, first-line indent or list label between them.
void splitLongParagraphs(QTextDocument &document);

// Lays the document out at widthUnits (attachToLayoutDevice) and returns it,
// or, when it is too long for one layout, the parts it was cut into, each
// laid out. Parts follow each other at partGap below the one before.
std::vector<std::shared_ptr<QTextDocument>> layOutInParts(std::unique_ptr<QTextDocument> document,
                                                          qreal widthUnits);

// The paragraph spacing between two consecutive parts (screen units): what
// the last paragraph of `above` and the first of `below` would have had
// between them in one document.
qreal partGap(const QTextDocument &above, const QTextDocument &below);

// Height of all parts one below the other, with the gaps between them.
qreal partsHeight(const std::vector<std::shared_ptr<QTextDocument>> &parts);

} // namespace engine
