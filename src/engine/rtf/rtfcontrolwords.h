#pragma once

#include <QByteArray>

// The control words the RTF reader acts on. Everything else is ignored,
// or skipped with its group when it starts an ignorable destination {\*\...}.
namespace engine::rtf {

enum class Word {
    Unknown,
    // destinations
    Rtf,
    FontTable,
    ColorTable,
    Picture,
    ShapePicture,
    NonShapePicture,
    ListText,
    NumberingText,
    Numbering,
    Field,
    FieldInstruction,
    FieldResult,
    FormField,      // {\*\formfield ...} inside a field's instruction
    FormFieldEntry, // {\*\ffl ...}: an entry of a drop-down's list
    ShapeInstance, // \shpinst
    ShapeText,     // \shptxt
    ShapeResult,   // \shprslt: the shape again for readers without shapes
    Footnote,
    FontAlternative,
    StyleSheet,        // \stylesheet
    PictureProperties, // \picprop: the properties of a picture, as {\sp{\sn name}{\sv value}}
    ShapeProperty,     // \sp
    PropertyName,      // \sn
    PropertyValue,     // \sv
    SkippedDestination,
    // form fields
    FormFieldType,    // \fftype: 0 text, 1 check box, 2 drop-down
    FormFieldResult,  // \ffres: the chosen entry or the box's state; 25 = none
    FormFieldDefault, // \ffdefres
    // footnotes and endnotes
    EndnoteInFootnote,
    NoteMark,
    EndnotesLowerRoman,
    EndnotesArabic,
    // document
    Ansi,
    Mac,
    Pc,
    Pca,
    AnsiCodePage,
    DefaultFont,
    // font and colour tables
    Font,
    FontCharset,
    CodePage,
    Red,
    Green,
    Blue,
    // characters
    Unicode,
    UnicodeSkip,
    Tab,
    Line,
    EmDash,
    EnDash,
    Bullet,
    LeftQuote,
    RightQuote,
    LeftDoubleQuote,
    RightDoubleQuote,
    EmSpace,
    EnSpace,
    QuarterEmSpace,
    ZeroWidthJoiner,
    ZeroWidthNonJoiner,
    // character formats
    Plain,
    FontSize,
    Language,
    Bold,
    Italic,
    Underline,
    UnderlineNone,
    Strike,
    StrikeDouble,
    Subscript,
    Superscript,
    NoSuperSub,
    Raise,
    Lower,
    Foreground,
    Background,
    Hidden,
    // paragraphs
    Par,
    Page,
    Sect,
    ParagraphDefaults,
    Style,          // \s: a paragraph style of the style sheet
    CharacterStyle, // \cs
    SectionStyle,   // \ds
    TableStyle,     // \ts
    AlignLeft,
    AlignCenter,
    AlignRight,
    AlignJustify,
    LeftIndent,
    RightIndent,
    FirstIndent,
    SpaceBefore,
    SpaceAfter,
    OutlineLevel,
    LineSpacing,
    LineMultiple,
    PageBreakBefore,
    KeepWithNext,
    TabRight,
    TabCenter,
    TabDecimal,
    TabPosition,
    ListOverride,
    ListLevel,
    // numbering properties of \pn
    NumberBullet,
    NumberDecimal,
    NumberLowerAlpha,
    NumberUpperAlpha,
    NumberLowerRoman,
    NumberUpperRoman,
    NumberBody,
    // tables
    InTable,
    RowDefaults,
    CellRight,
    Cell,
    Row,
    NestedCell,
    NestedRow,
    NestingLevel,     // \itap: the table depth of a paragraph
    NestedTableProps, // {\*\nesttableprops ...}: the definition of a row of a nested table
    RowLeft,          // \trleft
    CellVertical,     // \cltxbtlr: text turned on its side, read from bottom to top
    CellVerticalDown, // \cltxtbrl: read from top to bottom
    RowHeight,        // \trrh: the row's height, at least (or exactly when negative)
    CellHorizontal,   // \cltxlrtb
    RowIsHeader,      // \trhdr
    CellMergeFirst,   // \clmgf: the first of cells merged across
    CellMerged,       // \clmrg: merged into the cell before it
    CellVMergeFirst,  // \clvmgf: the first of cells merged downwards
    CellVMerged,      // \clvmrg: merged into the cell above it
    // Borders: which edge the following border words describe, then the
    // border's line (a style word switches it on, \brdrnone off) and width.
    CellBorderTop,
    CellBorderLeft,
    CellBorderBottom,
    CellBorderRight, // \clbrdrt …
    RowBorderTop,
    RowBorderLeft,
    RowBorderBottom,
    RowBorderRight, // \trbrdrt …
    RowBorderInnerH,
    RowBorderInnerV, // \trbrdrh, \trbrdrv
    ParagraphBorder, // \brdrt, \brdrb, \box …: not drawn, but must not touch a cell's edges
    BorderLine,      // \brdrs, \brdrdb, \brdrth … (any drawn style)
    BorderNone,      // \brdrnone, \brdrnil
    BorderWidth,     // \brdrwN (twips)
    // pictures
    PngBlip,
    JpegBlip,
    WmfBlip,
    EmfBlip,
    PictBlip,
    PictureWidthGoal,
    PictureHeightGoal,
    PictureScaleX,
    PictureScaleY,
    PictureWidth,
    PictureHeight,
};

Word lookupWord(const QByteArray &word);

} // namespace engine::rtf
