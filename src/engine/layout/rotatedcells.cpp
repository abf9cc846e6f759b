/*
 * Turns each vertical table cell's text into a single object character whose format carries the
 * cell's lines, its reading direction and the row's least height. turnVerticalCells walks the
 * frame tree from the root and rewrites those cells. registerTurnedText then gives the document's
 * layout a handler that sizes and draws the characters. The handler keeps nothing between calls:
 * each size or draw lays the lines out afresh from the format, with the same helpers
 * turnedTextSize uses. Width and height are swapped in sizeOf, and the text is turned in
 * drawObject by rotating the painter.
 */
#include "engine/layout/rotatedcells.h"

#include "engine/layout/textlayout.h"
#include "engine/textproperties.h"

#include <QAbstractTextDocumentLayout>
#include <QPainter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextLayout>
#include <QTextObjectInterface>
#include <QTextTable>

#include <memory>
#include <vector>

namespace engine {
namespace {

// The object type and property keys are the only link between the formats turnCellsOf writes and
// the handler and readers below that interpret them.
constexpr int kTurnedTextObject = QTextFormat::UserObject + 0x5254;
constexpr int kLinesProperty = QTextFormat::UserProperty + 0x5256;     // QStringList
constexpr int kDirectionProperty = QTextFormat::UserProperty + 0x5257; // VerticalText
// Stored unscaled, as the row height in the cell format; sizeOf multiplies it by kLayoutScale to
// compare it with laid-out line lengths.
constexpr int kLengthProperty = QTextFormat::UserProperty + 0x5258;    // least length, screen units

// A line laid out as the documents are (textlayout.h), unturned: its
// length is its width, its thickness its height, in document units.
struct TurnedLine {
    std::unique_ptr<QTextLayout> layout;
    qreal length = 0;
    qreal thickness = 0;
};

// Lays out each stored line as one unwrapped line in the format's font, so a line longer than the
// cell still gives its full length.
std::vector<TurnedLine> layoutLines(const QTextFormat &format)
{
    const QFont font = format.toCharFormat().font();
    std::vector<TurnedLine> lines;
    for (const QString &text : format.property(kLinesProperty).toStringList()) {
        TurnedLine line;
        line.layout = std::make_unique<QTextLayout>(text, font, layoutDevice());
        QTextOption option;
        option.setUseDesignMetrics(true);
        option.setWrapMode(QTextOption::NoWrap);
        line.layout->setTextOption(option);
        line.layout->beginLayout();
        QTextLine laid = line.layout->createLine();
        line.layout->endLayout();
        // Where no valid line comes out, the entry keeps length and thickness 0 and adds nothing
        // to the size or to the drawing offset.
        if (laid.isValid()) {
            line.length = laid.naturalTextWidth();
            line.thickness = laid.height();
        }
        lines.push_back(std::move(line));
    }
    return lines;
}

// Returns the unturned box turned: width is the sum of the line thicknesses, height the larger of
// the least length and the longest line. For example, lines of thickness 20 and lengths 150 and 90
// with a scaled least length of 200 give 40 by 200.
QSizeF sizeOf(const QTextFormat &format, const std::vector<TurnedLine> &lines)
{
    qreal thickness = 0;
    qreal length = format.doubleProperty(kLengthProperty) * kLayoutScale;
    for (const TurnedLine &line : lines) {
        thickness += line.thickness;
        length = std::max(length, line.length);
    }
    return {thickness, length};
}

class TurnedTextHandler : public QObject, public QTextObjectInterface {
    Q_OBJECT
    Q_INTERFACES(QTextObjectInterface)

public:
    using QObject::QObject;

    // Builds the layouts anew on each call; nothing is cached between sizing and drawing.
    QSizeF intrinsicSize(QTextDocument *, int, const QTextFormat &format) override
    {
        return sizeOf(format, layoutLines(format));
    }

    void drawObject(QPainter *painter, const QRectF &rect, QTextDocument *, int, const QTextFormat &format) override
    {
        const std::vector<TurnedLine> lines = layoutLines(format);
        // Any direction value other than TopToBottom draws upwards.
        const bool down = format.intProperty(kDirectionProperty) == int(VerticalText::TopToBottom);
        const QTextCharFormat chars = format.toCharFormat();
        painter->save();
        // Without a foreground brush the painter keeps the pen it was given.
        if (chars.foreground().style() != Qt::NoBrush)
            painter->setPen(chars.foreground().color());
        // Read upwards, the first line stands left and the text starts at
        // the bottom; read downwards, it stands right and starts at the top.
        if (down) {
            // Rotating 90 degrees about the top right corner points the text's x axis down the
            // cell and its y axis left, so each further line lies further left.
            painter->translate(rect.right(), rect.top());
            painter->rotate(90);
        } else {
            // Rotating -90 degrees about the bottom left corner points x up and y right, so lines
            // stack rightwards from the left edge.
            painter->translate(rect.left(), rect.bottom());
            painter->rotate(-90);
        }
        // Each line starts at the summed thicknesses of those before it, matching the width sizeOf
        // gives.
        qreal offset = 0;
        for (const TurnedLine &line : lines) {
            line.layout->draw(painter, QPointF(0, offset));
            offset += line.thickness;
        }
        painter->restore();
    }
};

// The lines of a cell (its paragraphs and line breaks) and the format of
// its first text.
QStringList linesOf(const QTextTableCell &cell, QTextCharFormat *format)
{
    QStringList lines;
    bool formatFound = false;
    // Frame positions in this iteration give an invalid block and are skipped.
    for (auto it = cell.begin(); !it.atEnd(); ++it) {
        const QTextBlock block = it.currentBlock();
        if (!block.isValid())
            continue;
        // Each paragraph gives one line per manual line break, with blanks trimmed; empty lines in
        // between are kept.
        for (const QString &line : block.text().split(QChar::LineSeparator))
            lines << line.trimmed();
        // Only the first fragment with visible text sets the format; if none has any, format stays
        // as the caller passed it.
        for (auto fragment = block.begin(); !formatFound && !fragment.atEnd(); ++fragment) {
            if (!fragment.fragment().text().trimmed().isEmpty()) {
                *format = fragment.fragment().charFormat();
                formatFound = true;
            }
        }
    }
    // Drops empty lines at both ends only: paragraphs "", "A", "", "B", "" give A, an empty line,
    // and B.
    while (!lines.isEmpty() && lines.back().isEmpty())
        lines.removeLast();
    while (!lines.isEmpty() && lines.front().isEmpty())
        lines.removeFirst();
    return lines;
}

void turnCellsOf(QTextTable *table)
{
    for (int row = 0; row < table->rows(); ++row) {
        for (int column = 0; column < table->columns(); ++column) {
            const QTextTableCell cell = table->cellAt(row, column);
            // A spanned cell is returned for every position it covers; only its own top-left
            // position handles it, so it is turned once.
            if (cell.row() != row || cell.column() != column)
                continue;
            const int direction = cell.format().intProperty(kVerticalCellProperty);
            if (direction == int(VerticalText::None))
                continue;
            // A cell holding a table stays as it is: only text turns.
            bool holdsTable = false;
            for (auto it = cell.begin(); !it.atEnd(); ++it)
                holdsTable = holdsTable || it.currentFrame() != nullptr;
            QTextCharFormat chars;
            const QStringList lines = linesOf(cell, &chars);
            // A cell whose text is all blank also keeps its content.
            if (holdsTable || lines.isEmpty())
                continue;
            // Starting from the first text's character format keeps its font and colour, which
            // layoutLines and drawObject read back.
            QTextCharFormat object = chars;
            object.setObjectType(kTurnedTextObject);
            object.setProperty(kLinesProperty, lines);
            object.setProperty(kDirectionProperty, direction);
            // Where the cell format has no row height, this reads as 0 and the lines alone set the
            // height.
            object.setProperty(kLengthProperty, cell.format().doubleProperty(kRowHeightProperty));
            QTextCursor cursor = cell.firstCursorPosition();
            cursor.setPosition(cell.lastCursorPosition().position(), QTextCursor::KeepAnchor);
            // Inserting over the selection from the cell's first to its last cursor position
            // replaces all its paragraphs with the one object character.
            cursor.insertText(QString(QChar::ObjectReplacementCharacter), object);
        }
    }
}

void turnCellsIn(QTextFrame *frame)
{
    for (QTextFrame *child : frame->childFrames()) {
        if (auto *table = qobject_cast<QTextTable *>(child))
            turnCellsOf(table);
        // Recurses into every child, tables included, so tables inside cells are reached through
        // their parent table's child frames.
        turnCellsIn(child);
    }
}

} // namespace

void turnVerticalCells(QTextDocument &document)
{
    turnCellsIn(document.rootFrame());
}

void registerTurnedText(QTextDocument &document)
{
    QAbstractTextDocumentLayout *layout = document.documentLayout();
    // The handler is a child of the layout, which deletes it along with itself.
    layout->registerHandler(kTurnedTextObject, new TurnedTextHandler(layout));
}

bool isTurnedText(const QTextFormat &format)
{
    return format.objectType() == kTurnedTextObject;
}

QStringList turnedLines(const QTextFormat &format)
{
    return isTurnedText(format) ? format.property(kLinesProperty).toStringList() : QStringList();
}

QSizeF turnedTextSize(const QTextFormat &format)
{
    // sizeOf works in document units; dividing by kLayoutScale gives screen units.
    return sizeOf(format, layoutLines(format)) / kLayoutScale;
}

} // namespace engine

#include "rotatedcells.moc"
