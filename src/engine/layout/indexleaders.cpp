#include "engine/layout/indexleaders.h"

#include "engine/layout/textlayout.h"
#include "engine/textproperties.h"

#include <QAbstractTextDocumentLayout>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>
#include <algorithm>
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
        // The room left is shared out between the dots; the last dot takes
        // none after it, so that it, not the room behind it, ends the line.
        // Qt spaces letters by whole pixels of the layout device: some dots
        // take a pixel more than the others, so that the sum comes out.
        const int gaps = dots - 1;
        const qreal room = end - from - width;
        if (room > 0) {
            const int each = int(std::floor(room / gaps));
            const int wider = std::clamp(int(std::lround(room - each * gaps)), 0, gaps);
            const auto space = [&](int first, int count, int pixels) {
                if (count <= 0)
                    return;
                cursor.setPosition(block.position() + first);
                cursor.setPosition(block.position() + first + count, QTextCursor::KeepAnchor);
                QTextCharFormat spaced = leader;
                spaced.setFontLetterSpacingType(QFont::AbsoluteSpacing);
                spaced.setFontLetterSpacing(pixels);
                cursor.mergeCharFormat(spaced);
            };
            space(start, wider, each + 1);
            space(start + wider, gaps - wider, each);
        }
        // Rounding must not push the leader onto a line of its own.
        document.documentLayout()->blockBoundingRect(block);
        if (block.layout()->lineCount() != 1) {
            cursor.setPosition(block.position() + start);
            cursor.setPosition(block.position() + start + dots, QTextCursor::KeepAnchor);
            QTextCharFormat unspaced = leader;
            unspaced.setFontLetterSpacingType(QFont::AbsoluteSpacing);
            unspaced.setFontLetterSpacing(0);
            cursor.mergeCharFormat(unspaced);
        }
    }
}

} // namespace engine
