#pragma once

#include "engine/units.h"

#include <QList>
#include <QStringList>
#include <QTextCharFormat>
#include <QTextListFormat>
#include <QTextOption>

class QTextBlockFormat;

// The state an RTF group carries: character and paragraph properties as
// the control words set them, in RTF's own units (twips, half-points,
// table indices), turned into Qt formats where text is written.
namespace engine::rtf {

enum class Destination {
    Text, // body text
    Skip, // read over
    FontTable,
    FontAlternative, // {\*\falt ...} of a font table entry: the font to use where it is missing
    ColorTable,
    Picture,
    ListText,       // the label of a list paragraph (\listtext, \pntext)
    NumberingProps, // {\*\pn ...}: the numbering of an old-style list
    Note,           // the text of a footnote or endnote
    FieldInstruction, // {\*\fldinst ...}: what a field does
    FormField,        // {\*\formfield ...}: a form field's type, state and list
    FormFieldEntry,   // {\*\ffl ...}: an entry of a drop-down's list
    ShapeInstance,    // {\*\shpinst ...}: a drawing shape; only its text box ({\shptxt}) is read
    StyleSheet,       // {\stylesheet ...}: read for the styles that make headings
    PictureProperties, // {\*\picprop ...} of a picture: read for its description
    PropertyName,     // {\sn ...} of a picture property
    PropertyValue,    // {\sv ...} of a picture property
};

struct CharState {
    int font = -1;      // font table number; -1 = the document's default font
    int halfPoints = 0; // \fs; 0 = the reader's base size
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strike = false;
    bool hidden = false;
    int language = 0; // \lang: a Windows language number; 0 = not given
    QTextCharFormat::VerticalAlignment vertical = QTextCharFormat::AlignNormal;
    int foreground = 0; // colour table index; 0 = automatic
    int background = 0;
};

struct ParaState {
    Qt::Alignment alignment = Qt::AlignLeft;
    int leftTwips = 0;
    int rightTwips = 0;
    int firstLineTwips = 0;
    int beforeTwips = 0;
    int afterTwips = 0;
    int outlineLevel = -1; // \outlinelevelN: a heading of level N + 1; -1 body text
    int lineSpacing = 0; // \sl: >0 at least, <0 exactly (twips), or 240ths with \slmult1
    bool lineMultiple = false;
    bool pageBreakBefore = false;
    bool keepWithNext = false; // \keepn: on the same page as the paragraph after it
    bool inTable = false;
    int nesting = 0; // \itap: 1 a table cell, 2 a cell of a table inside a cell, ...
    int listOverride = 0;  // \ls; 0 = none
    int listLevel = 0;     // \ilvl
    bool numbered = false; // an old-style \pn list
    QTextListFormat::Style numbering = QTextListFormat::ListDisc;
    QList<QTextOption::Tab> tabs; // positions in screen units
    QTextOption::TabType nextTabType = QTextOption::LeftTab;
};

struct GroupState {
    CharState chars;
    ParaState para;
    Destination destination = Destination::Text;
    int unicodeSkip = 1; // \uc: characters that follow \u as fallback
    QString link;        // the target of a HYPERLINK field's result; empty elsewhere
    bool nestedTableProps = false; // row definitions here belong to a table inside a cell
    bool shapeText = false;        // the text of a text box
    int anchorDepth = 0;           // a text box's text stays in the table cell it is anchored in
};


// Twips from a control word's parameter to screen units, bounded to the
// width of any real page so that absurd values cannot upset the layout.
qreal twipsToScreen(int twips);

QTextBlockFormat blockFormatOf(const ParaState &para, bool inList);

// The target of a HYPERLINK field instruction ("HYPERLINK \"https://…\""),
// empty for other fields and for links to bookmarks of the document.
QString hyperlinkTarget(const QString &instruction);

// A form field as its {\*\formfield} group describes it.
struct FormFieldState {
    int type = -1;  // \fftype: 0 text, 1 check box, 2 drop-down; -1 no form field
    int result = 25; // \ffres: the chosen entry or whether the box is ticked; 25 = not set
    int defaultResult = 0; // \ffdefres
    QStringList entries;   // {\*\ffl ...} of a drop-down
};

// What a check box or drop-down shows in place of its field result: the
// chosen entry, or a ticked or empty box. A null string for other fields,
// whose result is their text.
QString formFieldText(const FormFieldState &field);

// Whether a list label holds the numbers of several levels ("2.1.", "1.3.2").
bool isMultiLevelLabel(const QString &label);

// The list style a label such as "•", "3.", "b)" or "iv." stands for.
QTextListFormat::Style listStyleOfLabel(const QString &label, int level);

} // namespace engine::rtf
