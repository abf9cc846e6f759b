/*
 * Routes each RTF control word and control symbol from the tokenizer into the parser's state.
 * controlWord takes and clears the pending `\*` flag, drops everything inside Skip groups, and
 * emits character words as text. For any other word it flushes the current run and lets
 * destinationWord re-aim the top group's destination. It then hands the word to the handler of the
 * destination now in effect: font table, color table, picture, style sheet, note or form field, or
 * formatWord for ordinary text. Cell attributes gather in the m_next* fields until `\cellx` pushes
 * them into the row definition at m_definedDepth. Border words act on whichever edge word came
 * last.
 */
#include "engine/rtf/rtfparser.h"

namespace engine::rtf {

void Parser::controlWord(const Token &token)
{
    // The star flag is read and cleared before anything else, so `\*` marks only the one word
    // right after it, even when this word is then dropped.
    const Word word = lookupWord(token.word);
    const bool ignorable = m_starSeen;
    m_starSeen = false;
    // Inside a skipped group every word is ignored, character words included, so nothing from it
    // reaches the text.
    if (state().destination == Destination::Skip)
        return;
    // A character word only adds text to the current run, so it needs no flush and no destination
    // handling.
    if (characterWord(word, token))
        return;
    // Text gathered so far is committed before this word can change the formatting or destination
    // it was gathered under.
    flushRun();
    // This runs before the dispatch below, so a word that opens a destination (such as `\fonttbl`
    // or `\pict`) is then also offered to that destination's own handler.
    destinationWord(word, ignorable);
    if (state().destination == Destination::FontTable) {
        fontTableWord(word, token);
        return;
    }
    if (state().destination == Destination::ColorTable) {
        // Components are clamped to 0..255: `\red300` gives 255 and `\red-5` gives 0.
        const int value = qBound(0, token.parameter, 255);
        // Records that this color entry named at least one component; `\colortbl` clears the flag
        // again.
        if (word == Word::Red || word == Word::Green || word == Word::Blue)
            m_colorSet = true;
        if (word == Word::Red)
            m_red = value;
        else if (word == Word::Green)
            m_green = value;
        else if (word == Word::Blue)
            m_blue = value;
        return;
    }
    if (state().destination == Destination::Picture) {
        // Format, goal-size and scale words go to the picture being collected.
        m_picture.controlWord(word, token.parameter);
        return;
    }
    if (state().destination == Destination::StyleSheet) {
        m_styles.controlWord(word, token.parameter);
        return;
    }
    // These destinations only gather text, so their control words have no effect.
    if (state().destination == Destination::PictureProperties ||
        state().destination == Destination::PropertyName || state().destination == Destination::PropertyValue)
        return;
    if (state().destination == Destination::Note) {
        noteWord(word);
        return;
    }
    // The form field's numeric parameters are stored as given, without clamping.
    if (state().destination == Destination::FormField) {
        if (word == Word::FormFieldType)
            m_formField.type = token.parameter;
        else if (word == Word::FormFieldResult)
            m_formField.result = token.parameter;
        else if (word == Word::FormFieldDefault)
            m_formField.defaultResult = token.parameter;
        return;
    }
    // Every remaining destination, plain text among them, applies the word as formatting to the
    // top group.
    formatWord(word, token);
}

// The checks on state().destination read the destination in effect before this word. Most
// destinations open only inside a specific enclosing destination; elsewhere the group becomes
// Skip.
void Parser::destinationWord(Word word, bool ignorable)
{
    switch (word) {
    case Word::FontTable:
        top().destination = Destination::FontTable;
        m_fontName.clear();
        m_fontAlternative.clear();
        // A new font table starts with empty name buffers and no code page; `\f` inside the table
        // resets the code page again per entry.
        m_fontCodePage = 0;
        return;
    case Word::FontAlternative:
        // `\falt` means something only inside the font table; anywhere else its group is skipped.
        top().destination =
            top().destination == Destination::FontTable ? Destination::FontAlternative : Destination::Skip;
        m_fontAlternative.clear();
        return;
    case Word::ColorTable:
        top().destination = Destination::ColorTable;
        m_colorSet = false;
        return;
    case Word::Picture:
        // Pictures inside pictures or in other destinations are not shown.
        if (state().destination != Destination::Text || m_pictureDepth != 0) {
            top().destination = Destination::Skip;
            return;
        }
        top().destination = Destination::Picture;
        m_picture = PictureData();
        // Together with the check above, a nonzero m_pictureDepth keeps a second `\pict` from
        // opening while this one is being read.
        m_pictureDepth = m_depth - 1;
        return;
    case Word::ListText:
    case Word::NumberingText:
        top().destination = Destination::ListText;
        m_listLabel.clear();
        return;
    case Word::Numbering:
        top().destination = Destination::NumberingProps;
        // `\pn` marks the paragraph itself as numbered, besides collecting the numbering
        // properties that follow.
        top().para.numbered = true;
        return;
    case Word::Footnote:
        // Notes inside notes or in other destinations are not printed.
        if (state().destination != Destination::Text || m_noteDepth != 0) {
            top().destination = Destination::Skip;
            return;
        }
        top().destination = Destination::Note;
        m_noteDepth = m_depth - 1;
        // Each note gets a fresh, empty entry at the end of m_notes to collect its content.
        m_notes.push_back({});
        return;
    case Word::FieldInstruction:
        top().destination =
            state().destination == Destination::Text ? Destination::FieldInstruction : Destination::Skip;
        return;
    case Word::Field:
        // A new field starts with no instruction and no form-field data, so nothing carries over
        // from the previous field.
        m_fieldInstruction.clear();
        m_formField = {};
        return;
    case Word::FormField:
        top().destination =
            state().destination == Destination::FieldInstruction ? Destination::FormField : Destination::Skip;
        return;
    case Word::FormFieldEntry:
        if (state().destination != Destination::FormField) {
            top().destination = Destination::Skip;
            return;
        }
        top().destination = Destination::FormFieldEntry;
        // Each `\ffl` adds an empty entry that the following text fills.
        m_formField.entries.append(QString());
        return;
    case Word::FieldResult:
        // A link target found in the instruction gathered so far applies to the field's result
        // group.
        if (const QString target = hyperlinkTarget(m_fieldInstruction); !target.isEmpty())
            top().link = target;
        // A check box or drop-down shows its state, whatever text its
        // writer stored as the result (often an older choice, or nothing).
        if (const QString shown = formFieldText(m_formField); !shown.isNull() && state().destination == Destination::Text) {
            appendText(shown);
            flushRun();
            top().destination = Destination::Skip;
        }
        // The form field is cleared once its result starts, so it cannot affect a later field.
        m_formField = {};
        return;
    case Word::StyleSheet:
        top().destination =
            state().destination == Destination::Text ? Destination::StyleSheet : Destination::Skip;
        return;
    // A picture's properties are read for its description (Word's
    // alternative text); the same words in drawing shapes are not.
    case Word::PictureProperties:
        top().destination =
            state().destination == Destination::Picture ? Destination::PictureProperties : Destination::Skip;
        return;
    case Word::ShapeProperty:
        // `\sp` groups stay readable only inside picture properties, so their `\sn`/`\sv` can be
        // read there; elsewhere they are skipped.
        if (state().destination != Destination::PictureProperties)
            top().destination = Destination::Skip;
        return;
    case Word::PropertyName:
    case Word::PropertyValue:
        if (state().destination != Destination::PictureProperties) {
            top().destination = Destination::Skip;
            return;
        }
        top().destination =
            word == Word::PropertyName ? Destination::PropertyName : Destination::PropertyValue;
        (word == Word::PropertyName ? m_propertyName : m_propertyValue).clear();
        return;
    case Word::NonShapePicture: // the same picture again, for old readers
    case Word::SkippedDestination:
        top().destination = Destination::Skip;
        return;
    // The `\shppict` group is read as normal content, so a picture inside it is decoded.
    case Word::ShapePicture:
        return;
    case Word::NestedTableProps:
        top().nestedTableProps = true;
        return;
    // Word's text boxes (an address field, a note beside the text): their
    // text follows the paragraph they are anchored in, as paragraphs of
    // their own, so that none of it is lost. The shape's result repeats
    // that text for readers without shapes and is then left out.
    case Word::ShapeInstance:
        top().destination =
            state().destination == Destination::Text ? Destination::ShapeInstance : Destination::Skip;
        // Reset for each shape, so the decision at `\shprslt` concerns this shape alone.
        m_shapeTextRead = false;
        return;
    case Word::ShapeText:
        if (state().destination != Destination::ShapeInstance) {
            top().destination = Destination::Skip;
            return;
        }
        // The table depth at this point is recorded with the shape's text, and the text becomes
        // ordinary content.
        top().anchorDepth = tableDepth();
        top().destination = Destination::Text;
        top().shapeText = true;
        m_shapeTextRead = true;
        // The shape's text begins a paragraph of its own after any content already gathered.
        breakParagraphWithContent();
        return;
    case Word::ShapeResult:
        // The result is skipped only when the shape's text was already read; otherwise it is the
        // only copy and is shown.
        if (m_shapeTextRead)
            top().destination = Destination::Skip;
        m_shapeTextRead = false;
        return;
    default:
        // An unknown word opens a skipped group only after `\*`. Without the star an unknown word
        // is simply ignored, and known words after `\*` are handled as usual.
        if (ignorable && word == Word::Unknown)
            top().destination = Destination::Skip;
        return;
    }
}

// `\f` begins a new entry: commitFont stores the previous entry first, then number, code page and
// style hint restart.
void Parser::fontTableWord(Word word, const Token &token)
{
    switch (word) {
    case Word::Font:
        commitFont();
        m_fontNumber = token.parameter;
        m_fontCodePage = 0;
        m_fontStyleHint = QFont::AnyStyle;
        break;
    case Word::FontCharset:
        // A charset number is turned into a code page; an explicit `\cpg` that follows overrides
        // it.
        m_fontCodePage = codePageOfCharset(token.parameter);
        break;
    case Word::CodePage:
        m_fontCodePage = token.parameter;
        break;
    default:
        // Any other word is tried, by its raw text, as a font family kind; a word that maps to no
        // style hint leaves the hint unchanged.
        if (const QFont::StyleHint hint = styleHintOfFamilyKind(token.word); hint != QFont::AnyStyle)
            m_fontStyleHint = hint;
        break;
    }
}

// Returns true when the word was turned into text; false sends it on to the destination and
// formatting handlers.
bool Parser::characterWord(Word word, const Token &token)
{
    char16_t c = 0;
    switch (word) {
    case Word::Unicode: {
        int value = token.parameter;
        if (value < 0)
            value += 65536;
        c = char16_t(qBound(0, value, 0xFFFF));
        // Word writes the characters of Symbol and Wingdings as private-use
        // code points; other fonts have nothing there.
        if (const int b = symbolFontByte(c); b >= 0) {
            const SymbolFont font = currentSymbolFont();
            appendText(decodeSymbolFont(QByteArray(1, char(b)),
                                        font == SymbolFont::Other ? SymbolFont::Symbol : font));
        } else {
            appendText(QString(QChar(c)));
        }
        m_skip = state().unicodeSkip;
        return true;
    }
    case Word::Tab:
        c = u'\t';
        break;
    case Word::Line:
        c = QChar::LineSeparator;
        break;
    case Word::EmDash:
        c = 0x2014;
        break;
    case Word::EnDash:
        c = 0x2013;
        break;
    case Word::Bullet:
        c = 0x2022;
        break;
    case Word::LeftQuote:
        c = 0x2018;
        break;
    case Word::RightQuote:
        c = 0x2019;
        break;
    case Word::LeftDoubleQuote:
        c = 0x201C;
        break;
    case Word::RightDoubleQuote:
        c = 0x201D;
        break;
    case Word::EmSpace:
        c = 0x2003;
        break;
    case Word::EnSpace:
        c = 0x2002;
        break;
    case Word::QuarterEmSpace:
        c = 0x2005;
        break;
    case Word::ZeroWidthJoiner:
        c = 0x200D;
        break;
    case Word::ZeroWidthNonJoiner:
        c = 0x200C;
        break;
    default:
        return false;
    }
    appendText(QString(QChar(c)));
    return true;
}

// `on` is true for a bare word or a nonzero parameter: `\b` and `\b1` turn bold on, `\b0` turns it
// off.
void Parser::formatWord(Word word, const Token &token)
{
    GroupState &group = top();
    CharState &chars = group.chars;
    ParaState &para = group.para;
    const int p = token.parameter;
    const bool on = !token.hasParameter || p != 0;
    switch (word) {
    case Word::Ansi:
        m_documentCodePage = kWindows1252;
        break;
    case Word::Mac:
        m_documentCodePage = 10000;
        break;
    case Word::Pc:
        m_documentCodePage = 437;
        break;
    case Word::Pca:
        m_documentCodePage = 850;
        break;
    case Word::AnsiCodePage:
        // `\ansicpg` takes the code page as given and overrides the one set by `\ansi`, `\mac`,
        // `\pc` or `\pca`.
        m_documentCodePage = p;
        break;
    case Word::DefaultFont:
        m_defaultFont = p;
        break;
    case Word::UnicodeSkip:
        group.unicodeSkip = qBound(0, p, 8);
        break;

    case Word::Plain:
        // `\plain` resets all character formatting of the group and leaves the paragraph state
        // alone.
        chars = CharState();
        break;
    case Word::Font:
        chars.font = p;
        break;
    case Word::FontSize:
        // Sizes are in half-points and capped at twice kMaxFontSizePt; negative sizes become 0.
        chars.halfPoints = qBound(0, p, int(kMaxFontSizePt * 2));
        break;
    case Word::Language:
        chars.language = p;
        break;
    case Word::Bold:
        chars.bold = on;
        break;
    case Word::Italic:
        chars.italic = on;
        break;
    case Word::Underline:
        chars.underline = on;
        break;
    case Word::UnderlineNone:
        chars.underline = false;
        break;
    case Word::Strike:
    case Word::StrikeDouble:
        chars.strike = on;
        break;
    case Word::Subscript:
        chars.vertical = QTextCharFormat::AlignSubScript;
        break;
    case Word::Superscript:
        chars.vertical = QTextCharFormat::AlignSuperScript;
        break;
    case Word::NoSuperSub:
        chars.vertical = QTextCharFormat::AlignNormal;
        break;
    // Raised and lowered text (LibreOffice writes sub- and superscript so)
    // is shown as super- and subscript: QTextDocument has no free offsets.
    case Word::Raise:
        chars.vertical = p != 0 ? QTextCharFormat::AlignSuperScript : QTextCharFormat::AlignNormal;
        break;
    case Word::Lower:
        chars.vertical = p != 0 ? QTextCharFormat::AlignSubScript : QTextCharFormat::AlignNormal;
        break;
    case Word::Foreground:
        chars.foreground = p;
        break;
    case Word::Background:
        chars.background = p;
        break;
    case Word::Hidden:
        chars.hidden = on;
        break;

    case Word::Par:
    case Word::Page:
    case Word::Sect:
        // Page and section ends only end the paragraph here; no page or section break is emitted.
        endParagraph();
        break;
    case Word::ParagraphDefaults:
        para = ParaState();
        break;
    case Word::Style:
        // A heading by its style alone; an \outlinelevel that follows still decides.
        if (const int level = m_styles.outlineLevelOf(p); level >= 0)
            para.outlineLevel = level;
        break;
    case Word::AlignLeft:
        para.alignment = Qt::AlignLeft;
        break;
    case Word::AlignCenter:
        para.alignment = Qt::AlignHCenter;
        break;
    case Word::AlignRight:
        para.alignment = Qt::AlignRight;
        break;
    case Word::AlignJustify:
        para.alignment = Qt::AlignJustify;
        break;
    case Word::LeftIndent:
        para.leftTwips = p;
        break;
    case Word::RightIndent:
        para.rightTwips = p;
        break;
    case Word::FirstIndent:
        para.firstLineTwips = p;
        break;
    case Word::SpaceBefore:
        para.beforeTwips = p;
        break;
    case Word::SpaceAfter:
        para.afterTwips = p;
        break;
    case Word::OutlineLevel:
        para.outlineLevel = p;
        break;
    case Word::LineSpacing:
        para.lineSpacing = p;
        break;
    case Word::LineMultiple:
        para.lineMultiple = on;
        break;
    case Word::PageBreakBefore:
        para.pageBreakBefore = on;
        break;
    case Word::KeepWithNext:
        para.keepWithNext = on;
        break;
    case Word::TabRight:
        para.nextTabType = QTextOption::RightTab;
        break;
    case Word::TabCenter:
        para.nextTabType = QTextOption::CenterTab;
        break;
    case Word::TabDecimal:
        para.nextTabType = QTextOption::DelimiterTab;
        break;
    case Word::TabPosition:
        // At most 64 tab stops are kept. A tab-type word applies only to the next `\tx` and is
        // reset afterwards, even when the cap dropped that stop. Positions are converted to screen
        // units, with negative ones moved to 0.
        if (para.tabs.size() < 64) {
            QTextOption::Tab tab(qMax<qreal>(0, twipsToScreen(p)), para.nextTabType);
            if (para.nextTabType == QTextOption::DelimiterTab)
                tab.delimiter = u'.';
            para.tabs << tab;
        }
        para.nextTabType = QTextOption::LeftTab;
        break;
    case Word::ListOverride:
        // List override numbers are clamped to 0..2^20, and list levels (below) to 0..8.
        para.listOverride = qBound(0, p, 1 << 20);
        break;
    case Word::ListLevel:
        para.listLevel = qBound(0, p, 8);
        break;

    case Word::NumberBullet:
        para.numbering = QTextListFormat::ListDisc;
        break;
    case Word::NumberDecimal:
    case Word::NumberBody:
        para.numbering = QTextListFormat::ListDecimal;
        break;
    case Word::NumberLowerAlpha:
        para.numbering = QTextListFormat::ListLowerAlpha;
        break;
    case Word::NumberUpperAlpha:
        para.numbering = QTextListFormat::ListUpperAlpha;
        break;
    case Word::NumberLowerRoman:
        para.numbering = QTextListFormat::ListLowerRoman;
        break;
    case Word::NumberUpperRoman:
        para.numbering = QTextListFormat::ListUpperRoman;
        break;

    case Word::NoteMark:
        // The mark's format and table depth are captured now, while the group that holds the mark
        // is current.
        m_markPending = true;
        m_markFormat = charFormat();
        m_markDepth = tableDepth();
        break;
    case Word::EndnotesLowerRoman:
        m_endnotesRoman = true;
        break;
    case Word::EndnotesArabic:
        m_endnotesRoman = false;
        break;

    case Word::InTable:
        para.inTable = on;
        break;
    case Word::NestingLevel:
        para.nesting = qBound(0, p, kMaxTableDepth);
        break;
    case Word::RowDefaults:
        rowDefaults();
        break;
    case Word::RowLeft:
        // Row positions are clamped to ±31680 twips.
        m_rowDefinitions[m_definedDepth].leftTwips = qBound(-31680, p, 31680);
        break;
    case Word::CellVertical:
        m_nextCellText = VerticalText::BottomToTop;
        break;
    case Word::CellVerticalDown:
        m_nextCellText = VerticalText::TopToBottom;
        break;
    case Word::CellHorizontal:
        m_nextCellText = VerticalText::None;
        break;
    case Word::RowHeight:
        // Only the magnitude of the height is kept: `\trrh-400` gives 400 twips.
        m_rowDefinitions[m_definedDepth].heightTwips = std::min(std::abs(qBound(-31680, p, 31680)), 31680);
        break;
    case Word::RowIsHeader:
        m_rowDefinitions[m_definedDepth].header = on;
        break;
    case Word::CellMergeFirst:
        m_nextCellHorizontal = CellMerge::First;
        break;
    case Word::CellMerged:
        m_nextCellHorizontal = CellMerge::Continue;
        break;
    case Word::CellVMergeFirst:
        m_nextCellVertical = CellMerge::First;
        break;
    case Word::CellVMerged:
        m_nextCellVertical = CellMerge::Continue;
        break;
    case Word::CellRight:
        // Cells beyond kMaxCellsPerRow are dropped. The pending attributes below are reset anyway,
        // so they never leak into the next cell.
        if (m_rowDefinitions[m_definedDepth].cells.size() < size_t(kMaxCellsPerRow))
            m_rowDefinitions[m_definedDepth].cells.push_back(
                {p, m_nextCellText, m_nextCellBorders, m_nextCellHorizontal, m_nextCellVertical});
        m_nextCellText = VerticalText::None;
        m_nextCellBorders = CellBorders();
        m_nextCellHorizontal = m_nextCellVertical = CellMerge::None;
        m_borderEdge = Word::Unknown;
        break;
    case Word::CellBorderTop:
    case Word::CellBorderLeft:
    case Word::CellBorderBottom:
    case Word::CellBorderRight:
    case Word::RowBorderTop:
    case Word::RowBorderLeft:
    case Word::RowBorderBottom:
    case Word::RowBorderRight:
    case Word::RowBorderInnerH:
    case Word::RowBorderInnerV:
    case Word::ParagraphBorder:
        // These words only choose the edge that the following `\brdr*` words describe.
        m_borderEdge = word;
        break;
    case Word::BorderLine:
    case Word::BorderNone:
    case Word::BorderWidth:
        describeBorder(word, p);
        break;
    case Word::Cell:
        // `\cell` always ends a cell at depth 1; `\nestcell` ends one at the current depth, and
        // never below 2.
        endCell(1);
        break;
    case Word::Row:
        endRow(1);
        // Only `\row` closes the open row; `\nestrow` leaves m_rowOpen as it was.
        m_rowOpen = false;
        break;
    case Word::NestedCell:
        endCell(std::max(2, tableDepth()));
        break;
    case Word::NestedRow:
        endRow(std::max(2, tableDepth()));
        break;
    default:
        break;
    }
}

// `\*` only sets the flag for the next control word; every other symbol clears it.
void Parser::controlSymbol(char symbol)
{
    if (symbol == '*') {
        m_starSeen = true;
        return;
    }
    m_starSeen = false;
    switch (symbol) {
    case '\\':
    case '{':
    case '}':
        // Escaped braces and backslashes are appended as bytes, so they pass through the same
        // code-page decoding as plain text.
        appendBytes(QByteArrayView(&symbol, 1));
        break;
    case '~':
        appendText(QString(QChar(0x00A0)));
        break;
    case '-':
        appendText(QString(QChar(0x00AD)));
        break;
    case '_':
        appendText(QString(QChar(0x2011)));
        break;
    case '\n':
        // A backslash before a line end acts like `\par`, but only in body text.
        if (state().destination == Destination::Text) {
            flushRun();
            endParagraph();
        }
        break;
    default:
        break;
    }
}

// A border word adds to the edge named last: a line style draws it,
// \brdrnone takes it away, \brdrw gives its width. The row's lines between
// cells go to both cells beside them.
void Parser::describeBorder(Word word, int p)
{
    // A bit mask of the edges the last edge word named.
    quint8 edges = 0;
    bool ofRow = false;
    switch (m_borderEdge) {
    case Word::CellBorderTop:
        edges = EdgeTop;
        break;
    case Word::CellBorderLeft:
        edges = EdgeLeft;
        break;
    case Word::CellBorderBottom:
        edges = EdgeBottom;
        break;
    case Word::CellBorderRight:
        edges = EdgeRight;
        break;
    case Word::RowBorderTop:
        edges = EdgeTop, ofRow = true;
        break;
    case Word::RowBorderLeft:
        edges = EdgeLeft, ofRow = true;
        break;
    case Word::RowBorderBottom:
        edges = EdgeBottom, ofRow = true;
        break;
    case Word::RowBorderRight:
        edges = EdgeRight, ofRow = true;
        break;
    case Word::RowBorderInnerH:
        edges = EdgeTop | EdgeBottom, ofRow = true;
        break;
    case Word::RowBorderInnerV:
        edges = EdgeLeft | EdgeRight, ofRow = true;
        break;
    default:
        return; // a paragraph's border, or none named
    }
    // Row edges go to the row definition at the current depth; cell edges collect for the next
    // `\cellx`.
    CellBorders &borders = ofRow ? m_rowDefinitions[m_definedDepth].rowBorders : m_nextCellBorders;
    if (word == Word::BorderLine) {
        borders.edges |= edges;
        // An edge is either drawn or explicitly cleared, never both: `\brdrs` moves it to drawn,
        // `\brdrnone` moves it to cleared.
        borders.cleared &= quint8(~edges);
    } else if (word == Word::BorderNone) {
        borders.edges &= quint8(~edges);
        borders.cleared |= edges;
    }
    else if (p > 0)
        borders.widthTwips = std::min(p, 255);
}

} // namespace engine::rtf
