/*
 * Maps the spelling of an RTF control word to the Word that the reader acts on, through one hash
 * table that is built on first use. makeTable fills the table by hand, and several spellings share
 * one Word: the skipped destinations, the underline styles, the drawn border styles, the shading
 * words and the paired forms of indents and vertical text. The reader therefore sees only the
 * differences it uses. lookupWord is the only way in, and it answers Word::Unknown for any
 * spelling the table lacks.
 */
#include "engine/rtf/rtfcontrolwords.h"

#include <QHash>

namespace engine::rtf {

namespace {

// Keys are the bare letters of a word, without a backslash or a numeric parameter, so \fs24 must
// be split and looked up as "fs". QHash::operator[] overwrites, so if a spelling were entered
// twice, the later Word would replace the earlier one.
QHash<QByteArray, Word> makeTable()
{
    QHash<QByteArray, Word> t;
    t["rtf"] = Word::Rtf;
    t["fonttbl"] = Word::FontTable;
    t["colortbl"] = Word::ColorTable;
    t["pict"] = Word::Picture;
    t["shppict"] = Word::ShapePicture;
    t["nonshppict"] = Word::NonShapePicture;
    t["listtext"] = Word::ListText;
    t["pntext"] = Word::NumberingText;
    t["pn"] = Word::Numbering;
    t["field"] = Word::Field;
    t["fldinst"] = Word::FieldInstruction;
    t["fldrslt"] = Word::FieldResult;
    t["formfield"] = Word::FormField;
    t["ffl"] = Word::FormFieldEntry;
    t["fftype"] = Word::FormFieldType;
    t["ffres"] = Word::FormFieldResult;
    t["ffdefres"] = Word::FormFieldDefault;
    t["shpinst"] = Word::ShapeInstance;
    t["shptxt"] = Word::ShapeText;
    // Word 6 and 95 drew text boxes as drawing objects.
    t["do"] = Word::ShapeInstance;
    t["dptxbxtext"] = Word::ShapeText;
    t["shprslt"] = Word::ShapeResult;
    // \chftn, below, marks where the note's number stands, both in the text and inside the note.
    t["footnote"] = Word::Footnote;
    t["ftnalt"] = Word::EndnoteInFootnote;
    t["chftn"] = Word::NoteMark;
    t["aftnnrlc"] = Word::EndnotesLowerRoman;
    t["aftnnar"] = Word::EndnotesArabic;
    t["falt"] = Word::FontAlternative;
    t["stylesheet"] = Word::StyleSheet;
    t["picprop"] = Word::PictureProperties;
    t["sp"] = Word::ShapeProperty;
    t["sn"] = Word::PropertyName;
    t["sv"] = Word::PropertyValue;
    // Destinations whose content is not body text of the document.
    for (const char *skipped :
         {"info",       "header",       "headerl",        "headerr",     "headerf",
          "footer",     "footerl",      "footerr",        "footerf",
          "annotation",   "objdata",        "themedata",   "colorschememapping",
          "datastore",  "latentstyles", "xmlnstbl",       "listtable",   "listoverridetable",
          "rsidtbl",    "generator",    "pgdsctbl",       "bkmkstart",   "bkmkend",
          "template",   "filetbl",      "revtbl",         "pnseclvl",    "fchars",
          "lchars",     "docvar",       "userprops",      "xe",          "tc",
          "txe",        "atnid",        "atnauthor",      "atrfstart",   "atrfend",
          "private",    "mmathPr",     "ftnsep",
          "ftnsepc",    "aftnsep",      "aftnsepc",       "listpicture", "pntxta",
          "pntxtb",     "ud",           "panose",      "bookmark",
          "tcn",          "nonesttables"})
        t[skipped] = Word::SkippedDestination;

    // These are document-level character set words. \ansicpg carries the number of the code page
    // that decides how 8-bit text and \'hh escapes are read.
    t["ansi"] = Word::Ansi;
    t["mac"] = Word::Mac;
    t["pc"] = Word::Pc;
    t["pca"] = Word::Pca;
    t["ansicpg"] = Word::AnsiCodePage;
    t["deff"] = Word::DefaultFont;

    // \f selects a font in body text and numbers an entry inside the font table. \fcharset and
    // \cpg give that entry's code page.
    t["f"] = Word::Font;
    t["fcharset"] = Word::FontCharset;
    t["cpg"] = Word::CodePage;
    // Each colour table entry is built from \redN, \greenN and \blueN, one component per word.
    t["red"] = Word::Red;
    t["green"] = Word::Green;
    t["blue"] = Word::Blue;

    t["u"] = Word::Unicode;
    t["uc"] = Word::UnicodeSkip;
    // These words stand for single characters, so the reader can insert the character itself.
    t["tab"] = Word::Tab;
    t["line"] = Word::Line;
    t["emdash"] = Word::EmDash;
    t["endash"] = Word::EnDash;
    t["bullet"] = Word::Bullet;
    t["lquote"] = Word::LeftQuote;
    t["rquote"] = Word::RightQuote;
    t["ldblquote"] = Word::LeftDoubleQuote;
    t["rdblquote"] = Word::RightDoubleQuote;
    t["emspace"] = Word::EmSpace;
    t["enspace"] = Word::EnSpace;
    t["qmspace"] = Word::QuarterEmSpace;
    t["zwj"] = Word::ZeroWidthJoiner;
    t["zwnj"] = Word::ZeroWidthNonJoiner;

    t["plain"] = Word::Plain;
    t["fs"] = Word::FontSize;
    t["lang"] = Word::Language;
    t["b"] = Word::Bold;
    t["i"] = Word::Italic;
    for (const char *underline :
         {"ul", "uld", "uldash", "uldashd", "uldashdd", "uldb", "ulhwave", "ulldash", "ulth", "ulthd",
          "ulthdash", "ulthdashd", "ulthdashdd", "ulthldash", "ululdbwave", "ulw", "ulwave"})
        t[underline] = Word::Underline;
    t["ulnone"] = Word::UnderlineNone;
    t["strike"] = Word::Strike;
    t["striked"] = Word::StrikeDouble;
    t["sub"] = Word::Subscript;
    t["super"] = Word::Superscript;
    t["nosupersub"] = Word::NoSuperSub;
    t["up"] = Word::Raise;
    t["dn"] = Word::Lower;
    t["cf"] = Word::Foreground;
    t["cb"] = Word::Background;
    // \chcbpat and \highlight share Background with \cb, so any of the three shades the text.
    t["chcbpat"] = Word::Background;
    t["highlight"] = Word::Background;
    t["v"] = Word::Hidden;

    t["par"] = Word::Par;
    t["page"] = Word::Page;
    t["sect"] = Word::Sect;
    // \pard returns the paragraph properties to their defaults before the words that follow set
    // them again.
    t["pard"] = Word::ParagraphDefaults;
    t["s"] = Word::Style;
    t["cs"] = Word::CharacterStyle;
    t["ds"] = Word::SectionStyle;
    t["ts"] = Word::TableStyle;
    t["ql"] = Word::AlignLeft;
    t["qc"] = Word::AlignCenter;
    t["qr"] = Word::AlignRight;
    t["qj"] = Word::AlignJustify;
    // The \lin and \rin forms share a Word with \li and \ri, so either spelling sets the same
    // indent.
    t["li"] = Word::LeftIndent;
    t["lin"] = Word::LeftIndent;
    t["ri"] = Word::RightIndent;
    t["rin"] = Word::RightIndent;
    t["fi"] = Word::FirstIndent;
    t["sb"] = Word::SpaceBefore;
    t["sa"] = Word::SpaceAfter;
    t["outlinelevel"] = Word::OutlineLevel;
    t["sl"] = Word::LineSpacing;
    t["slmult"] = Word::LineMultiple;
    t["pagebb"] = Word::PageBreakBefore;
    t["keepn"] = Word::KeepWithNext;
    t["tqr"] = Word::TabRight;
    t["tqc"] = Word::TabCenter;
    t["tqdec"] = Word::TabDecimal;
    t["tx"] = Word::TabPosition;
    t["ls"] = Word::ListOverride;
    t["ilvl"] = Word::ListLevel;

    // These properties inside a \pn group decide how an old-style numbered paragraph is numbered.
    t["pnlvlblt"] = Word::NumberBullet;
    t["pndec"] = Word::NumberDecimal;
    t["pnlcltr"] = Word::NumberLowerAlpha;
    t["pnucltr"] = Word::NumberUpperAlpha;
    t["pnlcrm"] = Word::NumberLowerRoman;
    t["pnucrm"] = Word::NumberUpperRoman;
    t["pnlvlbody"] = Word::NumberBody;

    t["intbl"] = Word::InTable;
    t["trowd"] = Word::RowDefaults;
    t["cellx"] = Word::CellRight;
    t["cell"] = Word::Cell;
    t["row"] = Word::Row;
    t["nestcell"] = Word::NestedCell;
    t["nestrow"] = Word::NestedRow;
    t["itap"] = Word::NestingLevel;
    t["nesttableprops"] = Word::NestedTableProps;
    t["trleft"] = Word::RowLeft;
    t["cltxbtlr"] = Word::CellVertical;
    // The variants ending in v share the Word of their plain spelling, so only the direction of
    // reading is told apart.
    t["cltxbtlrv"] = Word::CellVertical;
    t["cltxtbrl"] = Word::CellVerticalDown;
    t["cltxtbrlv"] = Word::CellVerticalDown;
    t["trrh"] = Word::RowHeight;
    t["cltxlrtb"] = Word::CellHorizontal;
    t["trhdr"] = Word::RowIsHeader;
    t["clmgf"] = Word::CellMergeFirst;
    t["clmrg"] = Word::CellMerged;
    t["clvmgf"] = Word::CellVMergeFirst;
    t["clvmrg"] = Word::CellVMerged;
    // \clbrdr words belong to one cell and \trbrdr words to the whole row; h and v name the lines
    // between the row's cells.
    t["clbrdrt"] = Word::CellBorderTop;
    t["clbrdrl"] = Word::CellBorderLeft;
    t["clbrdrb"] = Word::CellBorderBottom;
    t["clbrdrr"] = Word::CellBorderRight;
    t["trbrdrt"] = Word::RowBorderTop;
    t["trbrdrl"] = Word::RowBorderLeft;
    t["trbrdrb"] = Word::RowBorderBottom;
    t["trbrdrr"] = Word::RowBorderRight;
    t["trbrdrh"] = Word::RowBorderInnerH;
    t["trbrdrv"] = Word::RowBorderInnerV;
    // All paragraph border edges map to one Word, because which edge is named makes no difference
    // here.
    for (const char *paragraph : {"brdrt", "brdrl", "brdrb", "brdrr", "box", "brdrbtw", "brdrbar"})
        t[paragraph] = Word::ParagraphBorder;
    // Every drawn line style maps to BorderLine, so the style itself is not kept, only whether a
    // line is drawn.
    for (const char *line : {"brdrs", "brdrth", "brdrsh", "brdrdb", "brdrdot", "brdrdash", "brdrhair",
                             "brdrdashsm", "brdrdashd", "brdrdashdd", "brdrdashdotstr", "brdrtriple", "brdrtnthsg",
                             "brdrthtnsg", "brdrtnthtnsg", "brdrtnthmg", "brdrthtnmg", "brdrtnthtnmg",
                             "brdrtnthlg", "brdrthtnlg", "brdrtnthtnlg", "brdrwavy", "brdrwavydb", "brdremboss",
                             "brdrengrave", "brdroutset", "brdrinset", "brdrframe"})
        t[line] = Word::BorderLine;
    t["brdrnone"] = Word::BorderNone;
    t["brdrnil"] = Word::BorderNone;
    t["brdrw"] = Word::BorderWidth;

    t["pngblip"] = Word::PngBlip;
    t["jpegblip"] = Word::JpegBlip;
    // \wmetafile and \macpict name picture formats even though their spelling does not end in
    // blip.
    t["wmetafile"] = Word::WmfBlip;
    t["emfblip"] = Word::EmfBlip;
    t["macpict"] = Word::PictBlip;
    // The goal words give the intended display size, \picw and \pich the picture's own size, and
    // the scale words a percentage applied to it.
    t["picwgoal"] = Word::PictureWidthGoal;
    t["pichgoal"] = Word::PictureHeightGoal;
    t["picscalex"] = Word::PictureScaleX;
    t["picscaley"] = Word::PictureScaleY;
    t["picw"] = Word::PictureWidth;
    t["pich"] = Word::PictureHeight;
    return t;
}

} // namespace

Word lookupWord(const QByteArray &word)
{
    // The table is built on the first call only. C++ initialises a function's static exactly once
    // even when several threads call at the same time, and later lookups only read it.
    static const QHash<QByteArray, Word> table = makeTable();
    // Any spelling missing from the table gives Word::Unknown, including a misspelt word or one
    // still carrying its parameter.
    return table.value(word, Word::Unknown);
}

} // namespace engine::rtf
