#pragma once

#include "engine/prepareddocument.h"

#include <QColor>
#include <QDateTime>
#include <QSizeF>
#include <QString>
#include <QTextListFormat>

#include <array>
#include <variant>
#include <vector>

// A document as word processors hold it: sections of pages, paragraphs with
// named styles, runs of text, tables with one grid each, inline pictures,
// fields and breaks. Built from the bands the layout received (flowbuilder.h),
// not from the pages it cut them into, so that the word processor breaks
// the lines and pages itself and a consultant can go on writing. Every Word
// format (RTF, DOCX) writes this one model, so the formats cannot drift apart.
//
// Units: twips (1/1440 inch) for every length, points for font sizes.
namespace engine::flow {

enum class Style { Standard, Heading1, Heading2, Heading3 };

// The heading style of an outline level 1..3; Standard for any other.
Style headingStyle(int level);
// The outline level of a style: 1..3 for headings, 0 for Standard.
int outlineLevel(Style style);

enum class Alignment { Left, Center, Right, Justify };
enum class VerticalPosition { Normal, Superscript, Subscript };

// A field the word processor computes; the run's text is its result as our
// own pages show it, until the reader updates the fields.
enum class Field { None, Page, NumPages, PageRef };

struct Picture {
    PreparedPicture source;
    QSizeF shownTwips;
};

struct Run {
    QString text; // '\t' a tab, '\n' a line break within the paragraph
    QString font = QStringLiteral("Arial");
    QString fontAlternative; // what the reader takes where font is not installed
    qreal pointSize = 10;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strike = false;
    QColor color; // invalid: the word processor's automatic colour
    VerticalPosition position = VerticalPosition::Normal;
    Field field = Field::None;
    QString fieldArgument; // PAGEREF: the bookmark
    QString link;          // a hyperlink's target
    std::optional<Picture> picture; // the run is this picture, text is ignored
};

struct TabStop {
    int positionTwips = 0;
    bool right = false;
    bool dotLeader = false;
};

enum class Break { None, Page, Column };

// The distance of a paragraph's lines: single, a multiple of it (percent),
// exactly or at least a height (twips).
enum class LineSpacing { Single, Proportional, Exactly, AtLeast };

struct Paragraph {
    Style style = Style::Standard;
    Alignment alignment = Alignment::Left;
    int leftTwips = 0;
    int firstLineTwips = 0; // negative: the first line hangs out to the left
    int rightTwips = 0;
    int beforeTwips = 0;
    int afterTwips = 0;
    LineSpacing lineSpacing = LineSpacing::Single;
    int lineSpacingValue = 0; // percent or twips, as lineSpacing says
    bool keepWithNext = false;
    Break breakBefore = Break::None;
    int list = 0;      // 1-based index into Document::lists; 0 = none
    int listLevel = 0; // 0-based
    std::vector<TabStop> tabs;
    std::vector<QString> bookmarks;
    std::vector<Run> runs;
    // The size of the paragraph mark: an empty paragraph is as tall as its
    // font, so empty lines keep the height they have on our pages.
    QString markFont = QStringLiteral("Arial");
    qreal markPointSize = 10;
};

struct Cell {
    int span = 1; // grid columns it covers
    int paddingRightTwips = 0;
    // The widths of its lines (twips): top, left, bottom, right; 0 none.
    std::array<int, 4> borders{0, 0, 0, 0};
    std::vector<Paragraph> paragraphs; // at least one when written
};

struct Row {
    std::vector<Cell> cells;
    bool header = false; // repeated at the top of every page the table goes on
};

// A table over one grid: every row's cells add up to the grid's columns.
struct Table {
    int leftTwips = 0;
    std::vector<int> columnTwips;
    std::vector<Row> rows;
    bool borders = false;
    Break breakBefore = Break::None;
    std::vector<QString> bookmarks; // written into its first cell
};

using Block = std::variant<Paragraph, Table>;

struct Section {
    int pageWidthTwips = 11906;
    int pageHeightTwips = 16838;
    int marginLeftTwips = 1134;
    int marginRightTwips = 1134;
    int marginTopTwips = 1134;
    int marginBottomTwips = 1134;
    int columns = 1;
    int columnSpaceTwips = 0;
    // Begins on the same page as the section before (a change of columns);
    // otherwise on a new page.
    bool continuous = false;
    std::vector<Paragraph> footer; // empty: no footer
    int footerHeightTwips = 0;     // what the footer takes above the bottom margin
    std::vector<Block> blocks;

    int contentWidthTwips() const { return pageWidthTwips - marginLeftTwips - marginRightTwips; }
    bool samePageAs(const Section &other) const;
};

struct List {
    QTextListFormat::Style style = QTextListFormat::ListDisc;
    int indentTwips = 240; // per level; the label hangs this far left of the text
};

struct Document {
    QString title;
    QString author;
    QDateTime created;
    QString font = QStringLiteral("Arial");
    qreal pointSize = 10;
    std::vector<List> lists;
    std::vector<Section> sections;
};

// The label of a list paragraph as it is shown (bullet, or number at position).
QString listLabel(QTextListFormat::Style style, int number);
bool isBulletList(QTextListFormat::Style style);

} // namespace engine::flow
