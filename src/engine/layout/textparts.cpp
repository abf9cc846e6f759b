#include "engine/layout/textparts.h"

#include "engine/layout/textlayout.h"
#include "engine/textproperties.h"

#include <QAbstractTextDocumentLayout>
#include <QSet>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTextFrame>
#include <QTextList>
#include <QUrl>
#include <algorithm>
#include <optional>

namespace engine {
namespace {

// Qt's document layout (6.4) stalls once a document's top level grows past
// 2^23 device pixels: 54,500 empty paragraphs of 10 pt lay out in half a
// second on the layout device, 55,000 not within minutes. A part stays below
// half of that, so that it may run over by a paragraph or a table unharmed.
constexpr qreal kPartHeight = 1 << 22;
// A part is copied out of the text with no more than this, so that copying
// and laying out a part that turns out too tall costs no more than the part.
constexpr int kPartCharacters = 1 << 20;
constexpr int kPartParagraphs = 20000;
// How far back from the limit a long paragraph is cut at a blank.
constexpr int kBlankSearch = 1000;

// Where a long paragraph's text is cut into pieces: after a blank near each
// limit, or at the limit in a word that long.
std::vector<int> pieceStarts(const QString &text)
{
    std::vector<int> starts;
    int start = 0;
    while (text.size() - start > kLongestParagraph) {
        int cut = start + kLongestParagraph;
        for (int i = cut; i > cut - kBlankSearch; --i) {
            if (text.at(i - 1).isSpace()) {
                cut = i;
                break;
            }
        }
        // Never between the two halves of one character.
        if (text.at(cut - 1).isHighSurrogate())
            --cut;
        starts.push_back(cut);
        start = cut;
    }
    return starts;
}

// The text's top level: its paragraphs (not those in tables) and tables,
// and among them the paragraphs that may begin a part: those right after
// another paragraph, so that the part before ends with that paragraph's text.
struct Seam {
    int position; // the paragraph's first character
    int count;    // top-level paragraphs and tables before it
};
struct TopLevel {
    std::vector<Seam> seams; // by position
    int count = 0;
};

TopLevel topLevel(const QTextDocument &document)
{
    TopLevel top;
    bool afterParagraph = false;
    for (auto it = document.rootFrame()->begin(); !it.atEnd(); ++it) {
        const QTextBlock block = it.currentBlock();
        if (block.isValid() && afterParagraph)
            top.seams.push_back({block.position(), top.count});
        afterParagraph = block.isValid();
        ++top.count;
    }
    return top;
}

// Where a part that begins at `from` (0 or a seam) ends: at the end of the
// text when the rest is within the budget, else before the last seam within
// it, but at least before the next seam.
int partEnd(const TopLevel &top, int from, int end)
{
    const auto byPosition = [](int position, const Seam &seam) { return position < seam.position; };
    const auto first = std::upper_bound(top.seams.begin(), top.seams.end(), from, byPosition);
    const int fromCount = first == top.seams.begin() ? 0 : std::prev(first)->count;
    const auto within = [&](int position, int count) {
        return position - from <= kPartCharacters && count - fromCount <= kPartParagraphs;
    };
    if (first == top.seams.end() || within(end, top.count))
        return end;
    auto last = first;
    while (std::next(last) != top.seams.end() && within(std::next(last)->position, std::next(last)->count))
        ++last;
    return last->position - 1;
}

// The characters [from, to) of the document (from at a paragraph's start, to
// at one's end) as a document of their own, with the document's defaults
// and the pictures they show, not yet laid out.
std::unique_ptr<QTextDocument> copyRange(QTextDocument &document, int from, int to)
{
    auto part = std::make_unique<QTextDocument>();
    part->setUndoRedoEnabled(false);
    part->setPageSize(QSizeF(0, 0));
    part->setDefaultFont(document.defaultFont());
    part->setDefaultTextOption(document.defaultTextOption());
    part->setIndentWidth(document.indentWidth());
    part->setUseDesignMetrics(document.useDesignMetrics());
    QTextCursor range(&document);
    range.setPosition(from);
    range.setPosition(to, QTextCursor::KeepAnchor);
    QTextCursor(part.get()).insertFragment(range.selection());
    // The fragment keeps the pictures' names, not the pictures.
    QSet<QString> pictures;
    for (QTextBlock block = part->begin(); block.isValid(); block = block.next())
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat format = it.fragment().charFormat();
            if (format.isImageFormat())
                pictures.insert(format.toImageFormat().name());
        }
    for (const QString &name : pictures) {
        const QVariant picture = document.resource(QTextDocument::ImageResource, QUrl(name));
        if (picture.isValid())
            part->addResource(QTextDocument::ImageResource, QUrl(name), picture);
    }
    return part;
}

// The first top-level paragraph of a laid-out part below which the part
// runs taller than kPartHeight and that may begin the next part: its
// position, or that of the last such paragraph above it. Looking paragraph by
// paragraph lays the part out no further than that. (A table is measured by
// the paragraph that always follows it: asking for a table's rectangle would
// lay out the whole part.)
std::optional<int> overflowSeam(QTextDocument &part)
{
    const QAbstractTextDocumentLayout *layout = part.documentLayout();
    std::optional<int> seam;
    bool afterParagraph = false;
    for (auto it = part.rootFrame()->begin(); !it.atEnd(); ++it) {
        const QTextBlock block = it.currentBlock();
        if (!block.isValid()) {
            afterParagraph = false;
            continue;
        }
        const bool canBegin = afterParagraph;
        afterParagraph = true;
        if (layout->blockBoundingRect(block).bottom() > kPartHeight) {
            if (canBegin)
                seam = block.position();
            return seam;
        }
        if (canBegin)
            seam = block.position();
    }
    return std::nullopt;
}

void truncateAt(QTextDocument &part, int seam)
{
    QTextCursor tail(&part);
    tail.setPosition(seam - 1);
    tail.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
    tail.removeSelectedText();
}

} // namespace

void splitLongParagraphs(QTextDocument &document)
{
    QTextCursor cursor(&document);
    // Within an edit block a cursor does not measure where in its line it
    // stands, which would itemize the whole paragraph for every cut, and a
    // laid-out document is laid out again once, at the end.
    cursor.beginEditBlock();
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        if (block.length() <= kLongestParagraph + 1)
            continue;
        const std::vector<int> starts = pieceStarts(block.text());
        const int position = block.position();
        const QTextBlockFormat format = block.blockFormat();
        QTextList *list = block.textList();
        // From the end, so that the positions before stay where they are.
        for (auto start = starts.rbegin(); start != starts.rend(); ++start) {
            cursor.setPosition(position + *start);
            QTextBlockFormat piece = format;
            piece.setTopMargin(0);
            piece.setTextIndent(0);
            piece.setProperty(kContinuedParagraphProperty, true);
            if (start != starts.rbegin())
                piece.setBottomMargin(0);
            cursor.insertBlock(piece);
            // A list item's label stands once, before its first piece; the
            // others keep the item's indent (which leaving the list gives).
            if (list)
                list->remove(cursor.block());
        }
        QTextBlockFormat first = format;
        first.setBottomMargin(0);
        QTextCursor(block).setBlockFormat(first);
    }
    cursor.endEditBlock();
}

std::vector<std::shared_ptr<QTextDocument>> layOutInParts(std::unique_ptr<QTextDocument> document,
                                                          qreal widthUnits)
{
    // Nothing of a prepared text is undone: cutting it keeps no undo steps.
    document->setUndoRedoEnabled(false);
    // Nothing is laid out while the paragraphs are cut.
    document->setPageSize(QSizeF(0, 0));
    splitLongParagraphs(*document);
    const int end = document->characterCount() - 1;
    const TopLevel top = topLevel(*document);
    if (partEnd(top, 0, end) == end) {
        // A text of ordinary length is laid out as it is.
        attachToLayoutDevice(*document, widthUnits);
        if (!overflowSeam(*document))
            return {std::move(document)};
        document->setPageSize(QSizeF(0, 0));
    }
    std::vector<std::shared_ptr<QTextDocument>> parts;
    for (int from = 0; from < end;) {
        const int to = partEnd(top, from, end);
        std::unique_ptr<QTextDocument> part = copyRange(*document, from, to);
        attachToLayoutDevice(*part, widthUnits, false);
        int next = to + 1;
        if (const std::optional<int> seam = overflowSeam(*part)) {
            truncateAt(*part, *seam);
            next = from + *seam;
        }
        parts.push_back(std::move(part));
        from = next;
    }
    return parts;
}

qreal partGap(const QTextDocument &above, const QTextDocument &below)
{
    const qreal bottom = above.lastBlock().blockFormat().bottomMargin();
    const qreal top = below.firstBlock().blockFormat().topMargin();
    return std::max(bottom, top);
}

qreal partsHeight(const std::vector<std::shared_ptr<QTextDocument>> &parts)
{
    qreal height = 0;
    for (size_t i = 0; i < parts.size(); ++i) {
        if (i > 0)
            height += partGap(*parts[i - 1], *parts[i]);
        height += documentHeight(*parts[i]);
    }
    return height;
}

} // namespace engine
