/*
 * Reads RTF bytes into a QTextDocument. Reader::run pulls tokens from the tokenizer and keeps a
 * stack of GroupState copies, one per open brace, so properties set inside a group are undone when
 * it closes. Text bytes collect in m_bytes and are decoded in the current font's code page when a
 * non-text token arrives. The group's destination then routes them to the body run, a font name, a
 * colour entry, a list label or picture data. Body runs, paragraphs, cells, rows and pictures are
 * handed to DocumentBuilder, and finish() closes whatever is still open. readRtf checks the
 * signature, reads with undo off and clears the document again when nesting is too deep.
 */
#include "engine/rtfreader.h"

#include "engine/rtfcodepage.h"
#include "engine/rtfcontrolwords.h"
#include "engine/rtfdocumentbuilder.h"
#include "engine/rtfpicture.h"
#include "engine/rtfreaderstate.h"
#include "engine/rtftokenizer.h"

#include <QTextDocument>

#include <map>
#include <vector>

namespace engine {

namespace {

using namespace rtf;

// Each \cellx beyond this many in one row definition is dropped.
constexpr int kMaxCellsPerRow = 64;
// \fs counts half points, so sizes are bounded at twice this value, 3276.
constexpr qreal kMaxFontSizePt = 1638;

// One font table entry as read; an entry with codePage 0 lets codePage() fall back to the
// document's code page.
struct FontEntry {
    QString family;
    int codePage = 0; // 0 = the document's code page
};

// Built once per readRtf call; run() is called once on it and fills the document through
// m_builder.
class Reader {
public:
    Reader(QTextDocument &document, const RtfReadOptions &options)
        : m_options(options), m_builder(document)
    {
    }

    // Returns false when the groups nest deeper than allowed.
    bool run(QByteArrayView rtf);

private:
    // m_groups is never empty once run() starts: the base state is pushed first, and the
    // document's own group is never popped.
    GroupState &top() { return m_groups.back(); }
    void controlWord(const Token &token);
    void controlSymbol(char symbol);
    void destinationWord(Word word, bool ignorable);
    void fontTableWord(Word word, const Token &token);
    bool characterWord(Word word, const Token &token);
    void formatWord(Word word, const Token &token);
    // Called after the pop with a copy of the closed group, so top() is already the enclosing
    // group.
    void groupEnded(const GroupState &ended);

    void commitFont();
    void appendBytes(QByteArrayView bytes);
    void appendText(const QString &text);
    void flushBytes();
    void flushRun();
    void prepareTarget(bool inTable);
    QTextCharFormat charFormat() const;
    // True with \intbl in the current group, or anywhere between \trowd and \row.
    bool inTable() const { return m_groups.back().para.inTable || m_rowOpen; }
    int codePage() const;
    ListMembership listMembership() const;
    void endParagraph();
    void endCell();
    void endRow();
    void finish();

    const RtfReadOptions &m_options;
    DocumentBuilder m_builder;
    std::vector<GroupState> m_groups;
    bool m_starSeen = false;  // "\*": the next control word starts an ignorable destination
    int m_skip = 0;           // fallback characters of \u still to drop
    QByteArray m_bytes;       // undecoded text in the current code page
    QString m_run;            // decoded body text in the current character format
    int m_documentCodePage = kWindows1252;
    // The \deff number, used wherever the current group has set no \f (font < 0).
    int m_defaultFont = 0;
    std::map<int, FontEntry> m_fonts;
    int m_fontNumber = 0;     // the font table entry being read
    // Name of the entry being read; it grows until ";" or the end of the font table group.
    QString m_fontName;
    int m_fontCodePage = 0;
    std::vector<QColor> m_colors;
    // Components of the colour table entry being read; m_colorSet tells an entry with no
    // components (an invalid QColor, Word's automatic colour) apart from black.
    int m_red = 0, m_green = 0, m_blue = 0;
    bool m_colorSet = false;
    // Text of \listtext or \pntext, used to guess the list style; it is cleared after each
    // paragraph or cell.
    QString m_listLabel;
    // Right edges in twips from \cellx, handed to the builder when the row ends.
    std::vector<int> m_cellEdges;
    // Between \trowd and \row text belongs to the row even where a writer
    // left out \intbl.
    bool m_rowOpen = false;
    PictureData m_picture;
    // The size m_groups has once the \pict group is popped; 0 means no picture is being read.
    size_t m_pictureDepth = 0;
};

// Example: "{\rtf1 {\b x} y}" — the first "{" turns the base state into body text instead of
// pushing, "{" pushes a copy, "}" pops it, and the final "}" at size 1 finishes and returns true.
bool Reader::run(QByteArrayView rtf)
{
    Tokenizer tokenizer(rtf);
    m_groups.emplace_back();
    // Everything before the first "{" is ignored.
    m_groups.back().destination = Destination::Skip; // until the opening group
    bool opened = false;
    for (;;) {
        const Token token = tokenizer.next();
        // Hex bytes and text accumulate undecoded; any other token decodes them first, so
        // neighbouring escapes and text decode together in one call.
        if (token.type != Token::Type::HexByte && token.type != Token::Type::Text)
            flushBytes();
        switch (token.type) {
        case Token::Type::End:
            finish();
            return true;
        case Token::Type::GroupStart:
            // The run is written before the stack changes, so its text keeps the format of the
            // group it stood in.
            flushRun();
            m_skip = 0;
            if (!opened) {
                opened = true;
                m_groups.back().destination = Destination::Text;
                break;
            }
            // Refusing here makes readRtf clear the document and report the error.
            if (int(m_groups.size()) >= m_options.maxGroupDepth)
                return false;
            // A new group starts with a copy of its parent's state.
            m_groups.push_back(top());
            break;
        case Token::Type::GroupEnd: {
            flushRun();
            m_skip = 0;
            if (m_groups.size() == 1) { // the document's own group: what follows is not RTF
                finish();
                return true;
            }
            // Copied before the pop, because groupEnded needs the closed group's values once the
            // stack has shrunk.
            const GroupState ended = top();
            m_groups.pop_back();
            groupEnded(ended);
            break;
        }
        case Token::Type::ControlWord:
            if (m_skip > 0) {
                --m_skip;
                break;
            }
            controlWord(token);
            break;
        case Token::Type::ControlSymbol:
            if (m_skip > 0) {
                --m_skip;
                break;
            }
            controlSymbol(token.symbol);
            break;
        case Token::Type::HexByte:
            if (m_skip > 0) {
                --m_skip;
                break;
            }
            // \'hh bytes inside a picture are not picture data; picture hex comes as plain text.
            if (top().destination == Destination::Picture)
                break;
            m_bytes += char(token.byte);
            break;
        case Token::Type::Text: {
            QByteArrayView data = token.data;
            // Only as many leading characters are dropped as fallback remains: m_skip 1 and "?xyz"
            // keep "xyz".
            const qsizetype dropped = qMin<qsizetype>(m_skip, data.size());
            m_skip -= int(dropped);
            data = data.sliced(dropped);
            if (top().destination == Destination::Picture)
                m_picture.appendHex(data);
            else
                appendBytes(data);
            break;
        }
        // Binary data counts only inside a picture; elsewhere it is dropped.
        case Token::Type::Binary:
            if (m_skip > 0) {
                --m_skip;
                break;
            }
            if (top().destination == Destination::Picture)
                m_picture.appendBinary(token.data);
            break;
        }
    }
}

void Reader::groupEnded(const GroupState &ended)
{
    switch (ended.destination) {
    case Destination::FontTable:
        // An entry whose name lacks its closing ";" still counts.
        commitFont();
        break;
    case Destination::Picture:
        // Only closing the group that held \pict decodes the picture, not a subgroup within it.
        if (m_groups.size() == m_pictureDepth) {
            m_pictureDepth = 0;
            const PictureResult picture = m_picture.decode();
            // The picture is shown only where the enclosing group is body text; prepareTarget
            // first closes a pending row when outside a table.
            if (!picture.image.isNull() && top().destination == Destination::Text) {
                prepareTarget(inTable());
                m_builder.insertImage(picture.image, picture.sizeScreen, charFormat(), inTable());
            }
        }
        break;
    // Without this the \pn group's numbering would be lost with its popped state.
    case Destination::NumberingProps:
        top().para.numbered = ended.para.numbered;
        top().para.numbering = ended.para.numbering;
        break;
    default:
        break;
    }
}

// The "\*" flag belongs to this word whatever happens to it. Character words return before
// flushRun because they extend the run; any other word flushes first, so earlier text keeps the
// old format.
void Reader::controlWord(const Token &token)
{
    const Word word = lookupWord(token.word);
    const bool ignorable = m_starSeen;
    m_starSeen = false;
    if (top().destination == Destination::Skip)
        return;
    if (characterWord(word, token))
        return;
    flushRun();
    // This may change the current group's destination, so the checks below already see the new
    // one.
    destinationWord(word, ignorable);
    if (top().destination == Destination::FontTable) {
        fontTableWord(word, token);
        return;
    }
    if (top().destination == Destination::ColorTable) {
        // Components are clamped to 0..255; other words in the colour table are ignored.
        const int value = qBound(0, token.parameter, 255);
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
    if (top().destination == Destination::Picture) {
        m_picture.controlWord(word, token.parameter);
        return;
    }
    formatWord(word, token);
}

void Reader::destinationWord(Word word, bool ignorable)
{
    GroupState &group = top();
    switch (word) {
    case Word::FontTable:
        group.destination = Destination::FontTable;
        m_fontName.clear();
        m_fontCodePage = 0;
        return;
    case Word::ColorTable:
        group.destination = Destination::ColorTable;
        m_colorSet = false;
        return;
    case Word::Picture:
        // Pictures inside pictures or in other destinations are not shown.
        if (group.destination != Destination::Text || m_pictureDepth != 0) {
            group.destination = Destination::Skip;
            return;
        }
        group.destination = Destination::Picture;
        m_picture = PictureData();
        // The group with \pict is at index size()-1, so this is the stack size once it is popped.
        m_pictureDepth = m_groups.size() - 1;
        return;
    case Word::ListText:
    case Word::NumberingText:
        group.destination = Destination::ListText;
        m_listLabel.clear();
        return;
    case Word::Numbering:
        group.destination = Destination::NumberingProps;
        group.para.numbered = true;
        return;
    case Word::NonShapePicture: // the same picture again, for old readers
    case Word::FieldInstruction:
    case Word::SkippedDestination:
        group.destination = Destination::Skip;
        return;
    // These groups keep their destination, so their text is read as body text.
    case Word::ShapePicture:
    case Word::Field:
    case Word::FieldResult:
        return;
    default:
        // An unknown word after "\*" skips its group; an unknown word without it is ignored and
        // the group's text still reads.
        if (ignorable && word == Word::Unknown)
            group.destination = Destination::Skip;
        return;
    }
}

void Reader::fontTableWord(Word word, const Token &token)
{
    switch (word) {
    case Word::Font:
        // A new \f commits a pending name, normally already committed by its ";".
        commitFont();
        m_fontNumber = token.parameter;
        m_fontCodePage = 0;
        break;
    case Word::FontCharset:
        // \fcharset is mapped through codePageOfCharset and \cpg is taken as given; whichever
        // comes later wins.
        m_fontCodePage = codePageOfCharset(token.parameter);
        break;
    case Word::CodePage:
        m_fontCodePage = token.parameter;
        break;
    default:
        break;
    }
}

// Returns true when the word stands for one character; it goes through appendText, so it lands
// wherever the destination routes text.
bool Reader::characterWord(Word word, const Token &token)
{
    char16_t c = 0;
    switch (word) {
    case Word::Unicode: {
        int value = token.parameter;
        if (value < 0)
            value += 65536;
        c = char16_t(qBound(0, value, 0xFFFF));
        appendText(QString(QChar(c)));
        m_skip = top().unicodeSkip;
        return true;
    }
    case Word::Tab: c = u'\t'; break;
    case Word::Line: c = QChar::LineSeparator; break;
    case Word::EmDash: c = 0x2014; break;
    case Word::EnDash: c = 0x2013; break;
    case Word::Bullet: c = 0x2022; break;
    case Word::LeftQuote: c = 0x2018; break;
    case Word::RightQuote: c = 0x2019; break;
    case Word::LeftDoubleQuote: c = 0x201C; break;
    case Word::RightDoubleQuote: c = 0x201D; break;
    case Word::EmSpace: c = 0x2003; break;
    case Word::EnSpace: c = 0x2002; break;
    case Word::QuarterEmSpace: c = 0x2005; break;
    case Word::ZeroWidthJoiner: c = 0x200D; break;
    case Word::ZeroWidthNonJoiner: c = 0x200C; break;
    default: return false;
    }
    appendText(QString(QChar(c)));
    return true;
}

void Reader::formatWord(Word word, const Token &token)
{
    GroupState &group = top();
    CharState &chars = group.chars;
    ParaState &para = group.para;
    const int p = token.parameter;
    // A bare word or a nonzero parameter turns a property on: \b and \b1 set bold, \b0 clears it.
    const bool on = !token.hasParameter || p != 0;
    switch (word) {
    case Word::Ansi: m_documentCodePage = kWindows1252; break;
    case Word::Mac: m_documentCodePage = 10000; break;
    case Word::Pc: m_documentCodePage = 437; break;
    case Word::Pca: m_documentCodePage = 850; break;
    case Word::AnsiCodePage: m_documentCodePage = p; break;
    case Word::DefaultFont: m_defaultFont = p; break;
    case Word::UnicodeSkip: group.unicodeSkip = qBound(0, p, 8); break;

    // \plain resets character properties only; paragraph properties stay.
    case Word::Plain: chars = CharState(); break;
    case Word::Font: chars.font = p; break;
    // Example: \fs24 stores 24 half points, 12 pt in charFormat().
    case Word::FontSize: chars.halfPoints = qBound(0, p, int(kMaxFontSizePt * 2)); break;
    case Word::Bold: chars.bold = on; break;
    case Word::Italic: chars.italic = on; break;
    case Word::Underline: chars.underline = on; break;
    case Word::UnderlineNone: chars.underline = false; break;
    case Word::Strike:
    case Word::StrikeDouble: chars.strike = on; break;
    case Word::Subscript: chars.vertical = QTextCharFormat::AlignSubScript; break;
    case Word::Superscript: chars.vertical = QTextCharFormat::AlignSuperScript; break;
    case Word::NoSuperSub: chars.vertical = QTextCharFormat::AlignNormal; break;
    // Raised and lowered text (LibreOffice writes sub- and superscript so)
    // is shown as super- and subscript: QTextDocument has no free offsets.
    case Word::Raise:
        chars.vertical = p != 0 ? QTextCharFormat::AlignSuperScript : QTextCharFormat::AlignNormal;
        break;
    case Word::Lower:
        chars.vertical = p != 0 ? QTextCharFormat::AlignSubScript : QTextCharFormat::AlignNormal;
        break;
    case Word::Foreground: chars.foreground = p; break;
    case Word::Background: chars.background = p; break;
    case Word::Hidden: chars.hidden = on; break;

    case Word::Par:
    case Word::Page:
    // Page and section breaks are read as plain paragraph ends.
    case Word::Sect: endParagraph(); break;
    case Word::ParagraphDefaults: para = ParaState(); break;
    case Word::AlignLeft: para.alignment = Qt::AlignLeft; break;
    case Word::AlignCenter: para.alignment = Qt::AlignHCenter; break;
    case Word::AlignRight: para.alignment = Qt::AlignRight; break;
    case Word::AlignJustify: para.alignment = Qt::AlignJustify; break;
    case Word::LeftIndent: para.leftTwips = p; break;
    case Word::RightIndent: para.rightTwips = p; break;
    case Word::FirstIndent: para.firstLineTwips = p; break;
    case Word::SpaceBefore: para.beforeTwips = p; break;
    case Word::SpaceAfter: para.afterTwips = p; break;
    case Word::LineSpacing: para.lineSpacing = p; break;
    case Word::LineMultiple: para.lineMultiple = on; break;
    case Word::PageBreakBefore: para.pageBreakBefore = on; break;
    case Word::TabRight: para.nextTabType = QTextOption::RightTab; break;
    case Word::TabCenter: para.nextTabType = QTextOption::CenterTab; break;
    case Word::TabDecimal: para.nextTabType = QTextOption::DelimiterTab; break;
    case Word::TabPosition:
        // At most 64 tab stops; a negative position becomes 0; decimal tabs align on ".".
        if (para.tabs.size() < 64) {
            QTextOption::Tab tab(qMax<qreal>(0, twipsToScreen(p)), para.nextTabType);
            if (para.nextTabType == QTextOption::DelimiterTab)
                tab.delimiter = u'.';
            para.tabs << tab;
        }
        para.nextTabType = QTextOption::LeftTab;
        break;
    case Word::ListOverride: para.listOverride = qBound(0, p, 1 << 20); break;
    case Word::ListLevel: para.listLevel = qBound(0, p, 8); break;

    case Word::NumberBullet: para.numbering = QTextListFormat::ListDisc; break;
    case Word::NumberDecimal:
    case Word::NumberBody: para.numbering = QTextListFormat::ListDecimal; break;
    case Word::NumberLowerAlpha: para.numbering = QTextListFormat::ListLowerAlpha; break;
    case Word::NumberUpperAlpha: para.numbering = QTextListFormat::ListUpperAlpha; break;
    case Word::NumberLowerRoman: para.numbering = QTextListFormat::ListLowerRoman; break;
    case Word::NumberUpperRoman: para.numbering = QTextListFormat::ListUpperRoman; break;

    case Word::InTable: para.inTable = on; break;
    // \trowd begins a new row definition and opens the row; \row closes it again.
    case Word::RowDefaults:
        m_cellEdges.clear();
        m_rowOpen = true;
        break;
    case Word::CellRight:
        if (m_cellEdges.size() < kMaxCellsPerRow)
            m_cellEdges.push_back(p);
        break;
    case Word::Cell: endCell(); break;
    case Word::Row:
        endRow();
        m_rowOpen = false;
        break;
    case Word::NestedCell:
    case Word::NestedRow: endParagraph(); break; // nested tables are read as paragraphs of their cell
    default: break;
    }
}

void Reader::controlSymbol(char symbol)
{
    // "\*" only marks the next control word; any other symbol clears the mark.
    if (symbol == '*') {
        m_starSeen = true;
        return;
    }
    m_starSeen = false;
    switch (symbol) {
    case '\\':
    case '{':
    // Escaped braces and backslashes go through the byte buffer, so they decode with the text
    // around them.
    case '}': appendBytes(QByteArrayView(&symbol, 1)); break;
    // "\~", "\-" and "\_" are no-break space, soft hyphen and non-breaking hyphen.
    case '~': appendText(QString(QChar(0x00A0))); break;
    case '-': appendText(QString(QChar(0x00AD))); break;
    case '_': appendText(QString(QChar(0x2011))); break;
    // A backslash before a line end ends the paragraph, and only in body text.
    case '\n':
        if (top().destination == Destination::Text) {
            flushRun();
            endParagraph();
        }
        break;
    default: break;
    }
}

void Reader::commitFont()
{
    // An entry with an empty or blank name is not recorded; a later entry with the same number
    // replaces an earlier one.
    const QString family = m_fontName.trimmed();
    if (!family.isEmpty())
        m_fonts[m_fontNumber] = FontEntry{family, m_fontCodePage};
    m_fontName.clear();
}

// Order: inside the font table, the charset of the entry being read; then the current font's own
// code page (the \deff font when no \f is set); then the document's.
int Reader::codePage() const
{
    const CharState &chars = m_groups.back().chars;
    if (m_groups.back().destination == Destination::FontTable && m_fontCodePage != 0)
        return m_fontCodePage;
    const auto font = m_fonts.find(chars.font < 0 ? m_defaultFont : chars.font);
    if (font != m_fonts.end() && font->second.codePage != 0)
        return font->second.codePage;
    return m_documentCodePage;
}

void Reader::appendBytes(QByteArrayView bytes)
{
    // Bytes in skipped groups are dropped at once.
    if (top().destination != Destination::Skip)
        m_bytes.append(bytes);
}

void Reader::flushBytes()
{
    if (m_bytes.isEmpty())
        return;
    // Decoded with the code page in force at flush time; since every control word flushes first,
    // an \f change applies only to later bytes.
    const QString text = decodeCodePage(m_bytes, codePage());
    m_bytes.clear();
    appendText(text);
}

void Reader::appendText(const QString &text)
{
    GroupState &group = top();
    switch (group.destination) {
    case Destination::Text:
        // Hidden text is dropped, not inserted.
        if (group.chars.hidden)
            return;
        for (QChar c : text) {
            // Line ends in QTextDocument text would open blocks of their own;
            // other control characters have no place in a document.
            if (c == QChar::ParagraphSeparator || c == u'\n' || c == u'\r')
                m_run += QChar::LineSeparator;
            else if (c >= u' ' || c == u'\t')
                m_run += c;
        }
        return;
    case Destination::ListText:
        m_listLabel += text;
        return;
    case Destination::FontTable:
        // Each ";" ends a font name: "Arial;" commits "Arial".
        for (QChar c : text) {
            if (c != u';') {
                m_fontName += c;
                continue;
            }
            commitFont();
        }
        return;
    case Destination::ColorTable:
        // Each ";" ends a colour entry; other text is ignored. "\red255\green0\blue0;" adds
        // QColor(255,0,0); a bare leading ";" adds the invalid colour at index 0.
        for (QChar c : text) {
            if (c != u';')
                continue;
            m_colors.push_back(m_colorSet ? QColor(m_red, m_green, m_blue) : QColor());
            m_red = m_green = m_blue = 0;
            m_colorSet = false;
        }
        return;
    default:
        return;
    }
}

// Rebuilt from the current group's state at each use; nothing is cached.
QTextCharFormat Reader::charFormat() const
{
    const CharState &chars = m_groups.back().chars;
    QTextCharFormat format;
    const auto font = m_fonts.find(chars.font < 0 ? m_defaultFont : chars.font);
    if (font != m_fonts.end() && !font->second.family.isEmpty())
        format.setFontFamilies({font->second.family});
    // halfPoints 0 means unset and the option's base size applies; if that is not positive either,
    // no size is set.
    const qreal size = chars.halfPoints > 0 ? chars.halfPoints / 2.0 : m_options.baseFontSizePt;
    if (size > 0)
        format.setFontPointSize(qBound<qreal>(1, size, kMaxFontSizePt));
    format.setFontWeight(chars.bold ? QFont::Bold : QFont::Normal);
    format.setFontItalic(chars.italic);
    format.setFontUnderline(chars.underline);
    format.setFontStrikeOut(chars.strike);
    format.setVerticalAlignment(chars.vertical);
    // Index 0, indices past the table and invalid (automatic) entries leave the colour unset.
    if (chars.foreground > 0 && size_t(chars.foreground) < m_colors.size() && m_colors[chars.foreground].isValid())
        format.setForeground(m_colors[chars.foreground]);
    if (chars.background > 0 && size_t(chars.background) < m_colors.size() && m_colors[chars.background].isValid())
        format.setBackground(m_colors[chars.background]);
    return format;
}

// A row of table cells ends where body text outside the table begins,
// even when the writer forgot its \row.
void Reader::prepareTarget(bool inTable)
{
    if (!inTable && m_builder.rowPending())
        m_builder.endRow(m_cellEdges);
}

void Reader::flushRun()
{
    if (m_run.isEmpty())
        return;
    // \u escapes can leave halves of surrogate pairs that belong to nothing.
    for (qsizetype i = 0; i < m_run.size(); ++i) {
        const QChar c = m_run[i];
        if (c.isHighSurrogate() && i + 1 < m_run.size() && m_run[i + 1].isLowSurrogate())
            ++i;
        else if (c.isSurrogate())
            m_run[i] = QChar::ReplacementCharacter;
    }
    prepareTarget(inTable());
    m_builder.insertText(m_run, charFormat(), inTable());
    m_run.clear();
}

ListMembership Reader::listMembership() const
{
    const ParaState &para = m_groups.back().para;
    ListMembership list;
    // No \ls, no \pn and no label: the default membership with key 0, meaning no list.
    if (para.listOverride == 0 && !para.numbered && m_listLabel.isEmpty())
        return list;
    list.level = para.listLevel;
    // A label's text decides the style first; \pn numbering comes second.
    if (!m_listLabel.trimmed().isEmpty())
        list.style = listStyleOfLabel(m_listLabel, list.level);
    else if (para.numbered)
        list.style = para.numbering;
    // Lists of \ls continue through the document; old-style lists end with
    // the first paragraph outside them.
    list.key = para.listOverride > 0 ? para.listOverride * 16 + list.level : -1 - list.level;
    return list;
}

void Reader::endParagraph()
{
    // \par outside body text, such as in a list label, ends nothing.
    if (top().destination != Destination::Text)
        return;
    const ListMembership list = listMembership();
    const ParaState &para = top().para;
    prepareTarget(inTable());
    m_builder.endParagraph(blockFormatOf(para, list.key != 0), charFormat(), list, inTable());
    m_listLabel.clear();
    // A paragraph outside any list ends the old-style lists of all nine levels, so the next \pn
    // paragraph starts a new list.
    if (list.key == 0)
        for (int level = 0; level <= 8; ++level)
            m_builder.forgetList(-1 - level);
}

// A cell's last paragraph goes to endCell instead of endParagraph, with the same list and format
// handling.
void Reader::endCell()
{
    if (top().destination != Destination::Text)
        return;
    const ListMembership list = listMembership();
    m_builder.endCell(blockFormatOf(top().para, list.key != 0), charFormat(), list);
    m_listLabel.clear();
}

void Reader::endRow()
{
    if (top().destination == Destination::Text)
        m_builder.endRow(m_cellEdges);
}

// Writes any pending text, closes an unfinished row and hands the last paragraph's format to the
// builder.
void Reader::finish()
{
    flushBytes();
    flushRun();
    if (m_builder.rowPending())
        m_builder.endRow(m_cellEdges);
    const ListMembership list = listMembership();
    m_builder.finish(blockFormatOf(top().para, list.key != 0), charFormat(), list);
}

bool looksLikeRtf(const QByteArray &rtf)
{
    qsizetype i = 0;
    // Leading blanks and line ends are allowed; then the data must start exactly with "{\rtf".
    while (i < rtf.size() && (rtf[i] == ' ' || rtf[i] == '\t' || rtf[i] == '\r' || rtf[i] == '\n'))
        ++i;
    return rtf.mid(i, 5) == "{\\rtf";
}

} // namespace

RtfReadResult readRtf(const QByteArray &rtf, QTextDocument &document, const RtfReadOptions &options)
{
    // Cleared first, so a rejected file leaves the document empty.
    document.clear();
    RtfReadResult result;
    if (!looksLikeRtf(rtf)) {
        result.errorText = QStringLiteral("Die Datei ist kein RTF-Dokument.");
        return result;
    }
    const bool undo = document.isUndoRedoEnabled();
    // The read is not recorded as undo steps; the earlier setting is restored whatever the
    // outcome.
    document.setUndoRedoEnabled(false);
    bool complete = false;
    {
        Reader reader(document, options);
        complete = reader.run(rtf);
    }
    if (!complete) {
        document.clear();
        result.errorText = QStringLiteral("Das RTF-Dokument ist zu tief verschachtelt und kann nicht gelesen werden.");
    }
    document.setUndoRedoEnabled(undo);
    result.ok = complete;
    return result;
}

} // namespace engine
