#include "engine/layout/indexleaders.h"

#include "engine/layout/textlayout.h"
#include "engine/textproperties.h"

#include <QAbstractTextDocumentLayout>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>
#include <cmath>
#include <map>
#include <vector>

namespace engine {
namespace {

// Fewer dots than this are punctuation, not a leader.
constexpr int kLeastLeaderDots = 2;
// Room left between the leader's last dot and the column's edge (screen units).
constexpr qreal kLeaderEndGap = 1;

// A line's leader: its dots from start (in the block) on.
struct Leader {
    int block;
    int start;
    int dots;
};

QTextCharFormat leaderFormat()
{
    QTextCharFormat leader;
    leader.setProperty(kLeaderProperty, true);
    return leader;
}

QTextCharFormat spacedLeader(int pixels)
{
    QTextCharFormat spaced = leaderFormat();
    spaced.setFontLetterSpacingType(QFont::AbsoluteSpacing);
    spaced.setFontLetterSpacing(pixels);
    return spaced;
}

void mergeInto(QTextDocument &document, int from, int count, const QTextCharFormat &format)
{
    if (count <= 0)
        return;
    QTextCursor cursor(&document);
    cursor.setPosition(from);
    cursor.setPosition(from + count, QTextCursor::KeepAnchor);
    cursor.mergeCharFormat(format);
}

// The single line of a block as laid out now, or none.
const QTextLayout *oneLine(QTextDocument &document, const QTextBlock &block)
{
    // Asking for the block's place lays it out after a change.
    document.documentLayout()->blockBoundingRect(block);
    const QTextLayout *layout = block.layout();
    return layout && layout->lineCount() == 1 ? layout : nullptr;
}

// The lines that end in a leader not aligned before, each given a blank
// between caption and leader where it has none: it keeps them two words
// for whoever takes the text from the page (the line has room for it: its
// leader is a few dots shorter than what would wrap).
std::vector<Leader> markLeaders(QTextDocument &document)
{
    std::vector<Leader> leaders;
    QTextCursor cursor(&document);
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
        leaders.push_back({block.blockNumber(), start, dots});
    }
    // From the last line up, so that each line's place stays as found.
    for (auto it = leaders.rbegin(); it != leaders.rend(); ++it) {
        const QTextBlock block = document.findBlockByNumber(it->block);
        if (block.text().at(it->start - 1).isSpace())
            continue;
        cursor.setPosition(block.position() + it->start);
        QTextCharFormat blank = cursor.charFormat();
        blank.merge(leaderFormat());
        cursor.insertText(QStringLiteral(" "), blank);
        ++it->start;
    }
    return leaders;
}

} // namespace

// The changes are made for all lines at once, between the measurements: a
// change lets Qt lay out again the lines after it, and an index of
// thousands of entries changed line by line was laid out thousands of times.
void alignIndexLeaders(QTextDocument &document)
{
    std::vector<Leader> leaders;
    {
        QTextCursor edit(&document);
        edit.beginEditBlock();
        leaders = markLeaders(document);
        edit.endEditBlock();
    }
    // The room left goes into the blank before the leader: the dots keep
    // their natural pitch, so every leader's last dot ends at the column's
    // edge, level with the others and next to the numbers. Spacing the dots
    // apart instead would not reach the page: outputs that place glyphs by
    // their fonts' own advances within a run (the PDF) would set the dots at
    // their pitch and end each leader wherever its last whole dot fell.
    struct Room {
        const Leader *leader;
        int blank; // document position of the blank before the dots
        qreal room;
        QString font;
    };
    std::vector<Room> rooms;
    for (const Leader &leader : leaders) {
        const QTextBlock block = document.findBlockByNumber(leader.block);
        const QTextLayout *layout = oneLine(document, block);
        if (!layout)
            continue;
        // The line's room ends at the column's edge less the document's margin.
        const QTextLine line = layout->lineAt(0);
        const qreal from = line.cursorToX(leader.start);
        const qreal width = line.cursorToX(leader.start + leader.dots) - from;
        const qreal end = line.x() + line.width() - kLeaderEndGap * kLayoutScale;
        const int blank = block.position() + leader.start - 1;
        QTextCursor at(&document);
        at.setPosition(blank + 1);
        rooms.push_back({&leader, blank, end - from - width, at.charFormat().font().key()});
    }
    // Qt spaces letters by whole pixels of the device the font is sized for,
    // which need not be the layout's units: one pixel of spacing is measured
    // once for each font the blanks are set in.
    std::map<QString, qreal> pixelOf;
    for (const Room &room : rooms) {
        if (pixelOf.count(room.font))
            continue;
        const QTextBlock block = document.findBlockByNumber(room.leader->block);
        const qreal before = oneLine(document, block)->lineAt(0).cursorToX(room.leader->start);
        mergeInto(document, room.blank, 1, spacedLeader(1));
        const QTextLayout *spaced = oneLine(document, block);
        pixelOf[room.font] = spaced ? spaced->lineAt(0).cursorToX(room.leader->start) - before : 0;
    }
    {
        QTextCursor edit(&document);
        edit.beginEditBlock();
        for (const Room &room : rooms) {
            const qreal pixel = pixelOf[room.font];
            const int pixels = room.room > 0 && pixel > 0 ? int(std::floor(room.room / pixel)) : 0;
            mergeInto(document, room.blank + 1, room.leader->dots, leaderFormat());
            mergeInto(document, room.blank, 1, spacedLeader(pixels));
        }
        edit.endEditBlock();
    }
    // Rounding must not push a leader onto a line of its own.
    std::vector<const Room *> wrapped;
    for (const Room &room : rooms) {
        if (!oneLine(document, document.findBlockByNumber(room.leader->block)))
            wrapped.push_back(&room);
    }
    QTextCursor edit(&document);
    edit.beginEditBlock();
    for (const Room *room : wrapped)
        mergeInto(document, room->blank, 1, spacedLeader(0));
    edit.endEditBlock();
}

} // namespace engine
