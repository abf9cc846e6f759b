/*
 * Converts an item's Qt rich text into flow blocks. textBlocks is the entry point: it walks the
 * text's blocks, turning a top-level table into a Table through table() and each other block into
 * a Paragraph through blockParagraph. blockParagraph builds its runs with appendFragment, which
 * uses runOf. An item with a counter template takes counterParagraphs instead, which writes page
 * and page-count fields. listIndex registers each Qt list once in m_document.lists, and
 * pictureParagraph gives a picture item a paragraph of its own.
 */
#include "engine/flow/flowtext.h"

#include "engine/layout/rotatedcells.h"
#include "engine/textproperties.h"
#include "engine/units.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>
#include <QTextTable>
#include <QUrl>

#include <cmath>

namespace engine::flow {

namespace {

Alignment alignmentOf(Qt::Alignment alignment)
{
    // Vertical flags are masked off. Centre is tested first, so a value carrying both centre and
    // right bits counts as centred; leading, absolute-only or no flags give Left.
    alignment &= Qt::AlignHorizontal_Mask;
    if (alignment & Qt::AlignHCenter)
        return Alignment::Center;
    if (alignment & Qt::AlignJustify)
        return Alignment::Justify;
    if (alignment & (Qt::AlignRight | Qt::AlignTrailing))
        return Alignment::Right;
    return Alignment::Left;
}

qreal pointSizeOf(const QFont &font)
{
    qreal points = font.pointSizeF();
    // A font sized in pixels is converted through points and screen units per inch; with neither
    // size positive, 10 points is used, the same as Run's default.
    if (points <= 0 && font.pixelSize() > 0)
        points = font.pixelSize() * kPointsPerInch / kScreenUnitsPerInch;
    return points > 0 ? points : 10;
}

// The heading level a role or a rich text's heading has in the outline.
int mappedLevel(int templateLevel, const std::array<int, 3> &levels)
{
    // Template levels above 3 are read as 3 before the lookup, and the mapped value is bounded to
    // 0..3, so a mapping entry of 0 removes the heading. Example: level 5 with levels {1, 2, 2}
    // reads levels[2] and gives 2.
    if (templateLevel <= 0)
        return 0;
    return qBound(0, levels[size_t(qMin(templateLevel, 3) - 1)], 3);
}

QImage imageResource(const QTextDocument &text, const QTextImageFormat &format)
{
    const QVariant resource = text.resource(QTextDocument::ImageResource, QUrl(format.name()));
    QImage image;
    // The resource is either encoded bytes, which are decoded here, or a QImage; an image that
    // cannot be read stays null.
    if (resource.typeId() == QMetaType::QByteArray)
        image.loadFromData(resource.toByteArray());
    else
        image = resource.value<QImage>();
    return image;
}

} // namespace

int screenToTwips(qreal screenUnits)
{
    // lround rounds to the nearest twip, halves away from zero, so negative indents round the same
    // way as positive ones.
    return int(std::lround(screenUnits * kTwipsPerScreenUnit));
}

Run runOf(const QTextDocument &text, const QTextCharFormat &format)
{
    // Resolving against the document's default font fills in the family, size and other properties
    // the fragment leaves unset.
    const QFont font = format.font().resolve(text.defaultFont());
    Run run;
    run.font = font.family();
    // The second family, if there is one, is what the reader falls back to.
    if (const QStringList families = font.families(); families.size() > 1)
        run.fontAlternative = families.at(1);
    run.pointSize = pointSizeOf(font);
    // Weights above Medium count as bold, because the run keeps only an on/off flag.
    run.bold = font.weight() > QFont::Medium;
    run.italic = font.italic();
    run.underline = font.underline();
    run.strike = font.strikeOut();
    if (format.verticalAlignment() == QTextCharFormat::AlignSuperScript)
        run.position = VerticalPosition::Superscript;
    else if (format.verticalAlignment() == QTextCharFormat::AlignSubScript)
        run.position = VerticalPosition::Subscript;
    const QBrush foreground = format.foreground();
    // Black stays an invalid colour and is written as the automatic colour; any other explicit
    // brush keeps its colour.
    if (foreground.style() != Qt::NoBrush && foreground.color().rgb() != QColor(Qt::black).rgb())
        run.color = foreground.color();
    // An anchor with an empty href gives no link.
    if (format.isAnchor() && !format.anchorHref().isEmpty())
        run.link = format.anchorHref();
    return run;
}

std::vector<Block> TextConverter::textBlocks(const PreparedItem &item, int leftTwips, int beforeTwips,
                                             const std::array<int, 3> &headingLevels, bool inCell)
{
    std::vector<Block> blocks;
    if (!item.text.document)
        return blocks;
    const QTextDocument &text = *item.text.document;
    if (!item.text.counterTemplate.isEmpty()) {
        for (Paragraph &paragraph : counterParagraphs(item.text, leftTwips))
            blocks.emplace_back(std::move(paragraph));
    } else {
        if (text.isEmpty())
            return blocks; // an empty memo shows nothing and takes no line in the flow
        // A role's heading level overrides any heading level set on the text's own blocks.
        const int itemLevel = mappedLevel(headingLevelOf(item.role), headingLevels);
        for (QTextBlock block = text.begin(); block.isValid(); block = block.next()) {
            // Inside a cell, tables are not nested: their blocks fall through and become plain
            // paragraphs. Outside a cell, the table becomes one Table as wide as the item. The
            // loop then moves to the block at the table's last position, so next() goes on after
            // the table.
            if (QTextTable *inner = QTextCursor(block).currentTable()) {
                if (!inCell) {
                    blocks.emplace_back(table(text, *inner, leftTwips, screenToTwips(item.rect.width())));
                    block = text.findBlock(inner->lastPosition());
                    continue;
                }
            }
            Paragraph paragraph = blockParagraph(text, block, leftTwips);
            const int level = itemLevel > 0 ? itemLevel : mappedLevel(block.blockFormat().headingLevel(), headingLevels);
            if (level > 0) {
                paragraph.style = headingStyle(level);
                // keepWithNext holds a heading on the same page as the paragraph after it.
                paragraph.keepWithNext = true;
            }
            blocks.emplace_back(std::move(paragraph));
        }
        // Rich texts mark their headings themselves; a heading's own text
        // goes on with what follows it as well.
        for (size_t i = 0; i + 1 < blocks.size(); ++i)
            if (auto *paragraph = std::get_if<Paragraph>(&blocks[i]); paragraph && paragraph->style != Style::Standard)
                paragraph->keepWithNext = true;
    }
    if (!blocks.empty()) {
        // The item's distance from what stands above it goes onto the first paragraph only; a
        // leading table takes none of it.
        if (auto *first = std::get_if<Paragraph>(&blocks.front()))
            first->beforeTwips += beforeTwips;
    }
    return blocks;
}

Paragraph TextConverter::blockParagraph(const QTextDocument &text, const QTextBlock &block, int leftTwips)
{
    const QTextBlockFormat format = block.blockFormat();
    Paragraph paragraph;
    paragraph.alignment = alignmentOf(format.alignment());
    // Qt indents a block by its indent level and a list by its own level,
    // each a multiple of the document's indent width; a list's label hangs
    // one indent width to the left of its text.
    const qreal indentWidth = text.indentWidth();
    // Example: block indent 1 with an indent width of 40, and list indent 2, gives left = 40 + 2 ×
    // 40 = 120 and a first line of -40, so the label hangs at 80.
    qreal left = format.leftMargin() + format.indent() * indentWidth;
    qreal firstLine = format.textIndent();
    if (const QTextList *list = block.textList()) {
        // Qt list indents are bounded to 1..9 and stored 0-based in listLevel.
        const int level = qBound(1, list->format().indent(), 9);
        left += level * indentWidth;
        firstLine = -indentWidth;
        paragraph.list = listIndex(list, indentWidth);
        paragraph.listLevel = level - 1;
    }
    // The caller's offset is added after conversion because it is already in twips.
    paragraph.leftTwips = screenToTwips(left) + leftTwips;
    paragraph.firstLineTwips = screenToTwips(firstLine);
    // Negative margins are clamped to 0; only the first line may go below zero.
    paragraph.rightTwips = screenToTwips(qMax<qreal>(0, format.rightMargin()));
    paragraph.beforeTwips = screenToTwips(qMax<qreal>(0, format.topMargin()));
    paragraph.afterTwips = screenToTwips(qMax<qreal>(0, format.bottomMargin()));
    paragraph.keepWithNext = format.boolProperty(kKeepWithNextProperty);
    // With no line height set, or one of 0 or less, the paragraph keeps single spacing.
    if (format.hasProperty(QTextFormat::LineHeight) && format.lineHeight() > 0) {
        const qreal height = format.lineHeight();
        switch (format.lineHeightType()) {
        case QTextBlockFormat::ProportionalHeight:
            // A 100 percent height is single spacing already and stays Single; 150 gives
            // Proportional with a value of 150.
            if (!qFuzzyCompare(height, 100)) {
                paragraph.lineSpacing = LineSpacing::Proportional;
                paragraph.lineSpacingValue = qRound(height);
            }
            break;
        case QTextBlockFormat::FixedHeight:
            paragraph.lineSpacing = LineSpacing::Exactly;
            paragraph.lineSpacingValue = screenToTwips(height);
            break;
        case QTextBlockFormat::MinimumHeight:
            paragraph.lineSpacing = LineSpacing::AtLeast;
            paragraph.lineSpacingValue = screenToTwips(height);
            break;
        default:
            break; // extra distance between lines has no counterpart in Word
        }
    }
    // The mark takes the block's own char format rather than any fragment's, so it applies even to
    // a block without text.
    const Run mark = runOf(text, block.charFormat());
    paragraph.markFont = mark.font;
    paragraph.markPointSize = mark.pointSize;
    for (auto it = block.begin(); !it.atEnd(); ++it)
        appendFragment(paragraph, text, it.fragment());
    return paragraph;
}

void TextConverter::appendFragment(Paragraph &paragraph, const QTextDocument &text, const QTextFragment &fragment)
{
    const QTextCharFormat format = fragment.charFormat();
    Run run = runOf(text, format);
    // Text marked as turned is written as the lines turnedLines gives, joined by line breaks, in
    // place of the fragment's text.
    if (isTurnedText(format)) {
        run.text = turnedLines(format).join(u'\n');
        paragraph.runs.push_back(std::move(run));
        return;
    }
    if (format.isImageFormat()) {
        const QTextImageFormat imageFormat = format.toImageFormat();
        const QImage image = imageResource(text, imageFormat);
        // An image that cannot be read drops the fragment and adds no run.
        if (image.isNull())
            return;
        QSizeF size(imageFormat.width(), imageFormat.height());
        // Without a positive width and height in the format, the image's own size is taken as
        // screen units.
        if (size.width() <= 0 || size.height() <= 0)
            size = image.size();
        run.picture = Picture{PreparedPicture{}, size * kTwipsPerScreenUnit};
        run.picture->source.image = image;
        // One picture run is added per character of the fragment, so a fragment of n characters
        // gives n copies.
        for (int i = 0; i < fragment.length(); ++i)
            paragraph.runs.push_back(run);
        return;
    }
    QString content = fragment.text();
    // Qt's line separator becomes '\n', which a run reads as a line break within the paragraph.
    content.replace(QChar::LineSeparator, u'\n');
    run.text = content;
    paragraph.runs.push_back(std::move(run));
}

Table TextConverter::table(const QTextDocument &text, const QTextTable &source, int leftTwips, int widthTwips)
{
    Table result;
    result.leftTwips = leftTwips;
    const QTextTableFormat format = source.format();
    // The borders flag needs both a positive width and a style that draws a line.
    result.borders = format.border() > 0 && format.borderStyle() != QTextFrameFormat::BorderStyle_None;
    const int columns = source.columns();
    const QList<QTextLength> constraints = format.columnWidthConstraints();
    // First pass: fixed and percentage widths are summed, and every other column counts as open.
    int fixed = 0;
    int open = 0;
    for (int c = 0; c < columns; ++c) {
        // Columns beyond the constraints list count as open, since a default QTextLength is
        // variable.
        const QTextLength length = c < constraints.size() ? constraints[c] : QTextLength();
        if (length.type() == QTextLength::FixedLength)
            fixed += screenToTwips(length.rawValue());
        else if (length.type() == QTextLength::PercentageLength)
            fixed += int(widthTwips * length.rawValue() / 100);
        else
            ++open;
    }
    // Open columns share what is left, at least 300 twips each. Example: width 9000, one fixed
    // column of 3000 and two open ones gives (9000 - 3000) / 2 = 3000 each.
    const int share = open > 0 ? qMax(300, (widthTwips - fixed) / open) : 0;
    for (int c = 0; c < columns; ++c) {
        const QTextLength length = c < constraints.size() ? constraints[c] : QTextLength();
        // Second pass: each explicit column is at least 60 twips; the first pass summed the widths
        // without this minimum.
        if (length.type() == QTextLength::FixedLength)
            result.columnTwips.push_back(qMax(60, screenToTwips(length.rawValue())));
        else if (length.type() == QTextLength::PercentageLength)
            result.columnTwips.push_back(qMax(60, int(widthTwips * length.rawValue() / 100)));
        else
            result.columnTwips.push_back(share);
    }
    for (int r = 0; r < source.rows(); ++r) {
        Row row;
        // The first headerRowCount rows are marked as headers and repeat on every page.
        row.header = r < format.headerRowCount();
        // c advances by each cell's span, so one Cell stands for all the columns it spans and the
        // spans of a row add up to the column count.
        for (int c = 0; c < columns;) {
            const QTextTableCell cell = source.cellAt(r, c);
            Cell out;
            out.span = qMax(1, cell.columnSpan());
            // Each cell's own lines, or the table's around every cell where it draws one.
            const QTextTableCellFormat cellFormat = cell.format().toTableCellFormat();
            // A side without its own border property takes the table's width, which is 0 when the
            // table's style draws none.
            const qreal tableBorder = format.borderStyle() == QTextFrameFormat::BorderStyle_None ? 0 : format.border();
            const qreal widths[] = {
                cellFormat.hasProperty(QTextFormat::TableCellTopBorder) ? cellFormat.topBorder() : tableBorder,
                cellFormat.hasProperty(QTextFormat::TableCellLeftBorder) ? cellFormat.leftBorder() : tableBorder,
                cellFormat.hasProperty(QTextFormat::TableCellBottomBorder) ? cellFormat.bottomBorder() : tableBorder,
                cellFormat.hasProperty(QTextFormat::TableCellRightBorder) ? cellFormat.rightBorder() : tableBorder};
            // Any positive width becomes at least 1 twip, so a thin line does not round away to
            // none.
            for (size_t side = 0; side < 4; ++side)
                out.borders[side] = widths[side] > 0 ? qMax(1, screenToTwips(widths[side])) : 0;
            // A cell that a row span covers stays empty in its later rows.
            if (cell.row() == r)
                for (QTextBlock block = text.findBlock(cell.firstPosition());
                     block.isValid() && block.position() <= cell.lastPosition(); block = block.next())
                    out.paragraphs.push_back(blockParagraph(text, block, 0));
            // Skipping by the span passes over the grid positions that a column span covers.
            c += out.span;
            row.cells.push_back(std::move(out));
        }
        result.rows.push_back(std::move(row));
    }
    return result;
}

std::vector<Paragraph> TextConverter::counterParagraphs(const PreparedText &text, int leftTwips)
{
    // The caller guarantees a document. Every run of every line takes the format of the first
    // block's first fragment, or the block's own format when it has no fragments.
    const QTextDocument &document = *text.document;
    const QTextBlock block = document.begin();
    QTextCharFormat format = block.charFormat();
    if (block.begin() != block.end())
        format = block.begin().fragment().charFormat();
    std::vector<Paragraph> paragraphs;
    static const QString kPage = QStringLiteral("[PAGE#]");
    static const QString kTotal = QStringLiteral("[TOTALPAGES#]");
    for (const QString &line : text.counterTemplate.split(u'\n')) {
        // Each template line becomes one paragraph with the first block's paragraph format; the
        // runs that block carries are discarded.
        Paragraph paragraph = blockParagraph(document, block, leftTwips);
        paragraph.runs.clear();
        // The word processor counts the pages itself.
        QString rest = line;
        while (!rest.isEmpty()) {
            const qsizetype page = rest.indexOf(kPage);
            const qsizetype total = rest.indexOf(kTotal);
            // The nearer placeholder comes next. Example: "Page [PAGE#] of [TOTALPAGES#]" gives
            // the runs "Page ", a Page field, " of " and a NumPages field.
            const qsizetype next = page < 0 ? total : (total < 0 ? page : qMin(page, total));
            Run run = runOf(document, format);
            if (next < 0) {
                run.text = rest;
                paragraph.runs.push_back(std::move(run));
                break;
            }
            if (next > 0) {
                run.text = rest.left(next);
                paragraph.runs.push_back(run);
            }
            const bool isPage = next == page;
            run.field = isPage ? Field::Page : Field::NumPages;
            // "1" is the shown result of the field until the reader updates its fields.
            run.text = QStringLiteral("1");
            paragraph.runs.push_back(std::move(run));
            // The rest of the line continues after the placeholder; an empty line gives a
            // paragraph with no runs.
            rest = rest.mid(next + (isPage ? kPage.size() : kTotal.size()));
        }
        paragraphs.push_back(std::move(paragraph));
    }
    return paragraphs;
}

int TextConverter::listIndex(const QTextList *list, qreal indentWidth)
{
    // Keyed by the QTextList pointer, so all blocks of one Qt list share one List entry.
    const auto found = m_lists.find(list);
    if (found != m_lists.end())
        return found->second;
    // The indent is at least 60 twips, and the returned index is 1-based, matching
    // Paragraph::list, where 0 means no list.
    m_document.lists.push_back(List{list->format().style(), qMax(60, screenToTwips(indentWidth))});
    const int index = int(m_document.lists.size());
    m_lists.emplace(list, index);
    return index;
}

std::optional<Paragraph> TextConverter::pictureParagraph(const PreparedItem &item, int leftTwips, int beforeTwips)
{
    const PreparedPicture &picture = item.picture;
    // Either a decoded image or encoded data is enough to give the picture a paragraph.
    if (picture.image.isNull() && !picture.encoded)
        return std::nullopt; // an empty frame: nothing to show
    QSizeF size = item.rect.size();
    const QSize pixels = picture.pixelSize.isValid() ? picture.pixelSize : picture.image.size();
    // keepAspect fits the picture inside its frame: a 200×100 image in a 100×100 frame is shown
    // 100×50.
    if (picture.keepAspect && !pixels.isEmpty())
        size = QSizeF(pixels).scaled(size, Qt::KeepAspectRatio);
    // A centred picture stands in the middle of its frame, not of the page.
    const qreal offset = picture.center ? (item.rect.width() - size.width()) / 2 : 0;
    Paragraph paragraph;
    paragraph.leftTwips = leftTwips + screenToTwips(offset);
    paragraph.beforeTwips = beforeTwips;
    Run run;
    // The shown size is scaled straight from screen units to twips, without rounding.
    run.picture = Picture{picture, size * kTwipsPerScreenUnit};
    paragraph.runs.push_back(std::move(run));
    return paragraph;
}

} // namespace engine::flow
