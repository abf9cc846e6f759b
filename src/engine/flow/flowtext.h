#pragma once

#include "engine/flow/flowmodel.h"

#include <array>
#include <map>

class QTextBlock;
class QTextDocument;
class QTextFragment;
class QTextList;
class QTextTable;

// The text of prepared items as paragraphs and runs of the flow model:
// memo and rich texts with their fonts, colours, alignment, indents, lists
// and tables, pictures, and the page counters of footers as fields.
namespace engine::flow {

class TextConverter {
public:
    explicit TextConverter(Document &document) : m_document(document) {}

    // The paragraphs (and tables of a rich text) of a text item, its first
    // paragraph beforeTwips below what stands above, indented by leftTwips.
    // headingLevels says what the item's heading role and the headings of a
    // rich text are in the outline (0: no heading). inCell: the text fills a
    // table cell, where its own tables are read as paragraphs.
    std::vector<Block> textBlocks(const PreparedItem &item, int leftTwips, int beforeTwips,
                                  const std::array<int, 3> &headingLevels, bool inCell);
    // A picture item as a paragraph of its own; nullopt for an empty frame.
    std::optional<Paragraph> pictureParagraph(const PreparedItem &item, int leftTwips, int beforeTwips);

private:
    Paragraph blockParagraph(const QTextDocument &text, const QTextBlock &block, int leftTwips);
    void appendFragment(Paragraph &paragraph, const QTextDocument &text, const QTextFragment &fragment);
    Table table(const QTextDocument &text, const QTextTable &table, int leftTwips, int widthTwips);
    std::vector<Paragraph> counterParagraphs(const PreparedText &text, int leftTwips);
    int listIndex(const QTextList *list, qreal indentWidth);

    Document &m_document;
    std::map<const QTextList *, int> m_lists;
};

// A run with the character format of a fragment, resolved against its
// document's default font.
Run runOf(const QTextDocument &text, const QTextCharFormat &format);

int screenToTwips(qreal screenUnits);

} // namespace engine::flow
