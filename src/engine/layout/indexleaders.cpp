#include "engine/layout/indexleaders.h"

#include "engine/layout/textlayout.h"
#include "engine/textproperties.h"

#include <QAbstractTextDocumentLayout>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>
#include <cmath>

namespace engine {
namespace {

// Fewer dots than this are punctuation, not a leader.
constexpr int kLeastLeaderDots = 2;
// Room left between the leader's last dot and the column's edge (screen units).
constexpr qreal kLeaderEndGap = 1;

} // namespace

void alignIndexLeaders(QTextDocument &document)
{
    QTextCursor cursor(&document);
    QTextCharFormat leader;
    leader.setProperty(kLeaderProperty, true);
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        const QString text = block.text();
        int start = int(text.size());
        while (start > 0 && text.at(start - 1) == u'.')
            --start;
        const int dots = int(text.size()) - start;
        if (dots < kLeastLeaderDots || start == 0 || !block.layout() || block.layout()->lineCount() != 1)
            continue; // no leader, or a wrapped line that has none to align
        QTextCursor last(&document);
        last.setPosition(block.position() + int(text.size()));
        if (last.charFormat().hasProperty(kLeaderProperty))
            continue; // aligned before (a text laid out once, shown again)
        // A blank between caption and leader keeps them two words for
        // whoever takes the text from the page (the line has room for it:
        // its leader is a few dots shorter than what would wrap).
        if (!text.at(start - 1).isSpace()) {
            cursor.setPosition(block.position() + start);
            QTextCharFormat blank = cursor.charFormat();
            blank.merge(leader);
            cursor.insertText(QStringLiteral(" "), blank);
            ++start;
        }
        // Asking for the block's place lays it out again after the change.
        document.documentLayout()->blockBoundingRect(block);
        const QTextLayout *layout = block.layout();
        if (layout->lineCount() != 1)
            continue;
        // The line's room ends at the column's edge less the document's margin.
        const QTextLine line = layout->lineAt(0);
        const qreal from = line.cursorToX(start);
        const qreal width = line.cursorToX(start + dots) - from;
        const qreal end = line.x() + line.width() - kLeaderEndGap * kLayoutScale;
        cursor.setPosition(block.position() + start);
        cursor.setPosition(block.position() + start + dots, QTextCursor::KeepAnchor);
        cursor.mergeCharFormat(leader);
        // The room left goes into the blank before the leader: the dots
        // keep their natural pitch, so every leader's last dot ends at the
        // column's edge, level with the others and next to the numbers.
        // Spacing the dots apart instead would not reach the page: outputs
        // that place glyphs by their fonts' own advances within a run (the
        // PDF) would set the dots at their pitch and end each leader
        // wherever its last whole dot fell. Qt spaces letters by whole
        // pixels of the device the font is sized for, which need not be the
        // layout's units: one pixel of spacing is measured first, and the
        // blank takes as many as fit into the room.
        const qreal room = end - from - width;
        const auto spaceBlank = [&](qreal pixels) {
            cursor.setPosition(block.position() + start - 1);
            cursor.setPosition(block.position() + start, QTextCursor::KeepAnchor);
            QTextCharFormat spaced = leader;
            spaced.setFontLetterSpacingType(QFont::AbsoluteSpacing);
            spaced.setFontLetterSpacing(pixels);
            cursor.mergeCharFormat(spaced);
            document.documentLayout()->blockBoundingRect(block);
        };
        if (room > 0) {
            spaceBlank(1);
            const QTextLayout *spacedLayout = block.layout();
            const qreal pixel =
                spacedLayout->lineCount() == 1 ? spacedLayout->lineAt(0).cursorToX(start) - from : 0;
            spaceBlank(pixel > 0 ? std::floor(room / pixel) : 0);
            // Rounding must not push the leader onto a line of its own.
            if (block.layout()->lineCount() != 1)
                spaceBlank(0);
        }
    }
}

} // namespace engine
