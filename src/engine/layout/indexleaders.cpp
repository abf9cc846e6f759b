#include "engine/layout/indexleaders.h"

#include "engine/layout/textlayout.h"
#include "engine/textproperties.h"

#include <QAbstractTextDocumentLayout>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>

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
        const qreal extra = (end - from - width) / (dots - 1);
        cursor.setPosition(block.position() + start);
        cursor.setPosition(block.position() + start + dots - 1, QTextCursor::KeepAnchor);
        QTextCharFormat spaced = leader;
        if (extra > 0) {
            // The layout device's units, as the positions above.
            spaced.setFontLetterSpacingType(QFont::AbsoluteSpacing);
            spaced.setFontLetterSpacing(cursor.charFormat().fontLetterSpacing() + extra);
        }
        cursor.mergeCharFormat(spaced);
        // Rounding must not push the leader onto a line of its own.
        document.documentLayout()->blockBoundingRect(block);
        if (block.layout()->lineCount() != 1) {
            spaced.setFontLetterSpacing(0);
            cursor.mergeCharFormat(spaced);
        }
    }
}

} // namespace engine
