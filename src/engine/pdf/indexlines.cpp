/*
 * Reorders a page's drawing order so that toc texts standing side by side in one band row are
 * drawn line by line. indexLinesTogether looks for runs of consecutive toc texts that share a
 * bandRow. For a run of two or more, addSlices cuts each text into one item per visible non-empty
 * paragraph, and orderByLines sorts the slices into lines, each read left to right. The slices
 * live in the caller's deque, because push_back on a deque leaves references to its existing
 * elements valid, so the returned pointers stay usable while more slices are added.
 */
#include "engine/pdf/indexlines.h"

#include "engine/layout/textlayout.h"

#include <QAbstractTextDocumentLayout>
#include <QTextBlock>
#include <QTextDocument>
#include <algorithm>

namespace engine {
namespace {

bool isIndexText(const PreparedItem &item)
{
    // A toc object drawn as a picture, or a text without a document, is not sliced and is drawn as
    // it stands.
    return item.role == ObjectRole::Toc && item.kind == PreparedItem::Kind::Text && item.text.document;
}

// The paragraphs of item that show text, each as an item of its own.
void addSlices(const PreparedItem &item, std::deque<PreparedItem> &slices,
               std::vector<const PreparedItem *> &out)
{
    const QTextDocument &document = *item.text.document;
    const qreal scale = item.text.scale;
    const qreal shownTop = item.text.documentTop;
    const qreal shownBottom = shownTop + item.rect.height() / scale;
    // A negative toPosition means the item shows the document up to its end.
    const int to = item.text.toPosition < 0 ? document.characterCount() : item.text.toPosition;
    for (QTextBlock block = document.findBlock(item.text.fromPosition);
         block.isValid() && block.position() < to; block = block.next()) {
        if (block.text().trimmed().isEmpty())
            continue;
        const QRectF box = document.documentLayout()->blockBoundingRect(block);
        // The block's box is in layout units; dividing by kLayoutScale brings it into the units of
        // documentTop, and clipping to the shown part shortens a paragraph that the item's top or
        // bottom cuts.
        const qreal top = std::max(box.top() / kLayoutScale, shownTop);
        const qreal bottom = std::min(box.bottom() / kLayoutScale, shownBottom);
        // A paragraph entirely outside the shown part yields no slice.
        if (bottom <= top)
            continue;
        PreparedItem slice = item;
        slice.text.documentTop = top;
        slice.text.fromPosition = block.position();
        slice.text.toPosition = block.position() + block.length();
        // Document units are scaled back to the item's rect: with scale 2, shownTop 10, top 15 and
        // bottom 20, the slice starts 10 below the item's top and is 10 high.
        slice.rect = QRectF(item.rect.left(), item.rect.top() + (top - shownTop) * scale, item.rect.width(),
                            (bottom - top) * scale);
        slices.push_back(std::move(slice));
        out.push_back(&slices.back());
    }
}

// Slices by line (those whose middles are within half a line of the
// line's first are on it), each line from left to right.
void orderByLines(std::vector<const PreparedItem *> &pieces)
{
    // Stable, so slices with equal middles keep their reading order.
    std::stable_sort(pieces.begin(), pieces.end(), [](const PreparedItem *a, const PreparedItem *b) {
        return a->rect.center().y() < b->rect.center().y();
    });
    for (size_t first = 0; first < pieces.size();) {
        size_t end = first + 1;
        const qreal middle = pieces[first]->rect.center().y();
        // A slice joins the line while its middle lies less than half the first slice's height
        // below it: first middle 100 and height 12 take in middles up to but not including 106.
        while (end < pieces.size() &&
               pieces[end]->rect.center().y() - middle < pieces[first]->rect.height() / 2)
            ++end;
        std::stable_sort(
            pieces.begin() + qsizetype(first), pieces.begin() + qsizetype(end),
            [](const PreparedItem *a, const PreparedItem *b) { return a->rect.left() < b->rect.left(); });
        first = end;
    }
}

} // namespace

std::vector<const PreparedItem *> indexLinesTogether(const std::vector<const PreparedItem *> &order,
                                                     std::deque<PreparedItem> &slices)
{
    std::vector<const PreparedItem *> result;
    result.reserve(order.size());
    for (size_t i = 0; i < order.size();) {
        size_t end = i;
        while (end < order.size() && isIndexText(*order[end]) && order[end]->bandRow == order[i]->bandRow)
            ++end;
        // When order[i] is not a toc text, end stays at i, so max(end, i + 1) still moves on by
        // one item.
        if (end - i < 2) { // nothing beside it to draw it with
            result.push_back(order[i]);
            i = std::max(end, i + 1);
            continue;
        }
        std::vector<const PreparedItem *> pieces;
        for (size_t k = i; k < end; ++k)
            addSlices(*order[k], slices, pieces);
        orderByLines(pieces);
        result.insert(result.end(), pieces.begin(), pieces.end());
        i = end;
    }
    return result;
}

} // namespace engine
