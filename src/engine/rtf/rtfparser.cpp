/*
 * Reads RTF into a document. run() pulls tokens from the Tokenizer and keeps a stack of group
 * states in which nested groups that change nothing are only counted, not copied, and it routes
 * each piece of text by the innermost group's destination. Undecoded bytes collect in m_bytes
 * until a token other than text or a hex byte arrives. They are then decoded with the code page in
 * force, and body text collects in m_run, which reaches the DocumentBuilder as one run whenever a
 * group opens or closes. Before each insertion, prepareTarget ends any rows deeper than the
 * current table depth. Notes get their numbers when their group ends, and finish() prints them
 * after the text.
 */
#include "engine/rtf/rtfparser.h"

#include "engine/textlanguage.h"
#include "engine/textproperties.h"

namespace engine::rtf {

// Copy on write for shared levels. When this level still stands for further groups, one of them is
// split off and pushed as a copy of its own, so a change reaches only the innermost group. With
// repeats 2, for example, a \b copies the state, leaving repeats 1 below and repeats 0 on the new
// top.
GroupState &Parser::top()
{
    GroupLevel &level = m_groups.back();
    if (level.repeats > 0) {
        --level.repeats;
        m_groups.push_back({level.state, 0});
    }
    return m_groups.back().state;
}

void Parser::openGroup()
{
    // Opening a group copies nothing. It adds one more sharer to the current level and one to the
    // total depth.
    ++m_groups.back().repeats;
    ++m_depth;
}

GroupState Parser::closeGroup()
{
    --m_depth;
    GroupLevel &level = m_groups.back();
    // A group that only shared its level ends by giving up its count and returns a copy of the
    // shared state. A copied level is popped and its state is moved out, so groupEnded sees the
    // ended group while state() already shows the enclosing one.
    if (level.repeats > 0) {
        --level.repeats;
        return level.state;
    }
    GroupState ended = std::move(level.state);
    m_groups.pop_back();
    return ended;
}

// Each message is kept once, in the order it was first met.
void Parser::noteDamage(const QString &what)
{
    if (!m_damage.contains(what))
        m_damage << what;
}

void Parser::run(QByteArrayView rtf)
{
    Tokenizer tokenizer(rtf);
    m_groups.push_back({});
    m_depth = 1;
    // Text before the first "{" is dropped. The first group start turns the base level to Text
    // instead of opening a group, so m_depth 1 stands for the document's own group.
    m_groups.back().state.destination = Destination::Skip; // until the opening group
    bool opened = false;
    for (;;) {
        const Token token = tokenizer.next();
        // Text and hex bytes can build one multi-byte character across tokens. Any other token,
        // such as an \f that changes the font, first decodes the pending bytes in the code page
        // that was in force before it.
        if (token.type != Token::Type::HexByte && token.type != Token::Type::Text)
            flushBytes();
        switch (token.type) {
        case Token::Type::End:
            finish();
            return;
        case Token::Type::GroupStart:
            flushRun();
            m_skip = 0;
            if (!opened) {
                opened = true;
                top().destination = Destination::Text;
                break;
            }
            openGroup();
            break;
        case Token::Type::GroupEnd: {
            flushRun();
            m_skip = 0;
            if (m_depth == 1) { // the document's own group: what follows is not RTF
                finish();
                return;
            }
            groupEnded(closeGroup());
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
            if (state().destination == Destination::Picture)
                break;
            m_bytes += char(token.byte);
            break;
        case Token::Type::Text: {
            QByteArrayView data = token.data;
            // Skipping drops only as many bytes as are still owed. For example, m_skip 1 and the
            // text "ab" keep "b" and set m_skip to 0.
            const qsizetype dropped = qMin<qsizetype>(m_skip, data.size());
            m_skip -= int(dropped);
            data = data.sliced(dropped);
            // Inside \pict the text is the picture's hex data, not characters.
            if (state().destination == Destination::Picture)
                m_picture.appendHex(data);
            else
                appendBytes(data);
            break;
        }
        case Token::Type::Binary:
            if (token.overrun)
                noteDamage(QStringLiteral("\\bin%1 zählt mehr Bytes, als die Datei noch enthält; die Angabe ist "
                                          "übergangen")
                               .arg(token.parameter));
            if (m_skip > 0) {
                --m_skip;
                break;
            }
            if (state().destination == Destination::Picture)
                m_picture.appendBinary(token.data);
            break;
        }
    }
}

void Parser::groupEnded(const GroupState &ended)
{
    switch (ended.destination) {
    case Destination::FontTable:
        // An entry whose name lacks its closing ";" still counts.
        commitFont();
        break;
    case Destination::Picture:
        // The picture is decoded only when the depth comes back to m_pictureDepth, and it is
        // inserted only where the enclosing group is body text. A picture that cannot be read is
        // recorded as damage.
        if (m_depth == m_pictureDepth) {
            m_pictureDepth = 0;
            const PictureResult picture = m_picture.decode();
            if (state().destination == Destination::Text) {
                if (picture.unsupported && !m_unsupported.contains(QLatin1String(picture.unsupported)))
                    m_unsupported << QLatin1String(picture.unsupported);
                if (picture.image.isNull()) {
                    noteDamage(QStringLiteral("ein Bild (\\pict) kann nicht gelesen werden und fehlt"));
                } else {
                    prepareTarget(tableDepth());
                    m_builder.insertImage(picture, charFormat(), tableDepth());
                }
            }
        }
        break;
    case Destination::Note:
        if (m_depth == m_noteDepth)
            noteEnded();
        break;
    case Destination::StyleSheet:
        m_styles.entryEnded();
        break;
    case Destination::PropertyValue:
        // Of the picture properties only wzDescription is kept, with its whitespace collapsed, as
        // the picture's description.
        if (m_propertyName.trimmed() == QLatin1String("wzDescription"))
            m_picture.setDescription(m_propertyValue.simplified());
        break;
    case Destination::ListText:
        // A multi-level label such as "2.1." marks its \ls list as one whose labels stay text.
        // Later items of that list then keep their written label, even where it looks like a
        // single number.
        if (state().destination == Destination::Text) {
            const int list = state().para.listOverride;
            if (isMultiLevelLabel(m_listLabel) && list > 0)
                m_textLabelLists.insert(list);
            if (isMultiLevelLabel(m_listLabel) || (list > 0 && m_textLabelLists.count(list))) {
                m_labelIsText = true;
                appendText(m_listLabel);
            }
        }
        break;
    case Destination::Text:
        // When a group of shape text ends back in plain body text, the text box's paragraph is
        // closed, so that the text that follows does not run into it.
        if (ended.shapeText && !state().shapeText && state().destination == Destination::Text)
            breakParagraphWithContent();
        break;
    case Destination::NumberingProps:
        // The group's own state is discarded, so the old-style numbering read inside it is carried
        // over to the enclosing state.
        top().para.numbered = ended.para.numbered;
        top().para.numbering = ended.para.numbering;
        break;
    default:
        break;
    }
}

void Parser::commitFont()
{
    // An entry with an empty name is dropped, and a repeated font number replaces the earlier
    // entry. Only the name and the alternative are cleared here; the number, code page and style
    // hint stay until something else sets them.
    const QString family = withoutCharsetSuffix(m_fontName);
    if (!family.isEmpty())
        m_fonts[m_fontNumber] =
            FontEntry{family, m_fontCodePage, withoutCharsetSuffix(m_fontAlternative), m_fontStyleHint};
    m_fontName.clear();
    m_fontAlternative.clear();
}

const FontEntry *Parser::currentFont() const
{
    // A negative font means that none is set, so the default font applies. A number with no table
    // entry gives nullptr.
    const int number = state().chars.font < 0 ? m_defaultFont : state().chars.font;
    const auto font = m_fonts.find(number);
    return font != m_fonts.end() ? &font->second : nullptr;
}

SymbolFont Parser::currentSymbolFont() const
{
    const FontEntry *font = currentFont();
    return font ? symbolFontOf(font->family) : SymbolFont::Other;
}

int Parser::codePage() const
{
    // While a font table entry is being read, its own code page decodes its name, except for a
    // symbol font. Everywhere else the current font's code page applies, and failing that the
    // document's.
    if (state().destination == Destination::FontTable || state().destination == Destination::FontAlternative) {
        // A symbol font's own name is plain text.
        if (m_fontCodePage == kSymbolCodePage)
            return m_documentCodePage;
        if (m_fontCodePage != 0)
            return m_fontCodePage;
    }
    const FontEntry *font = currentFont();
    if (font && font->codePage != 0)
        return font->codePage;
    return m_documentCodePage;
}

void Parser::appendBytes(QByteArrayView bytes)
{
    if (state().destination != Destination::Skip)
        m_bytes.append(bytes);
}

void Parser::flushBytes()
{
    if (m_bytes.isEmpty())
        return;
    const int page = codePage();
    // Bytes in a symbol font map through that font's own table rather than through a code page.
    const QString text = page == kSymbolCodePage ? decodeSymbolFont(m_bytes, currentSymbolFont())
                                                 : decodeCodePage(m_bytes, page);
    m_bytes.clear();
    appendText(text);
}

void Parser::appendText(const QString &text)
{
    const GroupState &group = state();
    switch (group.destination) {
    case Destination::Text:
        // Hidden text is dropped, while it is still decoded.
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
    case Destination::FieldInstruction:
        m_fieldInstruction += text;
        return;
    case Destination::FormFieldEntry:
        // A \field inside the entry (only in broken files) has reset the list.
        if (!m_formField.entries.isEmpty())
            m_formField.entries.back() += text;
        return;
    case Destination::Note:
        for (QChar c : text) {
            if (c >= u' ' || c == u'\t')
                m_notes.back().text += c;
        }
        return;
    case Destination::FontAlternative:
        m_fontAlternative += text;
        return;
    case Destination::StyleSheet:
        m_styles.appendText(text);
        return;
    case Destination::PropertyName:
        m_propertyName += text;
        return;
    case Destination::PropertyValue:
        m_propertyValue += text;
        return;
    case Destination::FontTable:
        for (QChar c : text) {
            // Text up to each ";" is the font's name, and the ";" commits it, so "Arial;"
            // registers Arial under the current font number.
            if (c != u';') {
                m_fontName += c;
                continue;
            }
            commitFont();
        }
        return;
    case Destination::ColorTable:
        for (QChar c : text) {
            if (c != u';')
                continue;
            // Each ";" ends one entry. An entry with no color words becomes an invalid QColor,
            // which charFormat skips, so the text keeps its default color.
            m_colors.push_back(m_colorSet ? QColor(m_red, m_green, m_blue) : QColor());
            m_red = m_green = m_blue = 0;
            m_colorSet = false;
        }
        return;
    default:
        return;
    }
}

QTextCharFormat Parser::charFormat() const
{
    const CharState &chars = state().chars;
    QTextCharFormat format;
    // Text of Symbol and Wingdings has become Unicode; those fonts would
    // show it as something else. Qt takes the second family where the first
    // is not installed, as Word does with \falt.
    const FontEntry *font = currentFont();
    if (font && !font->family.isEmpty() && symbolFontOf(font->family) == SymbolFont::Other) {
        QStringList families{font->family};
        if (!font->alternative.isEmpty() && font->alternative != font->family)
            families << font->alternative;
        setFontFamiliesOf(format, families);
        if (font->styleHint != QFont::AnyStyle)
            format.setFontStyleHint(font->styleHint);
    }
    // \fs counts half points, so \fs25 gives 12.5 pt. Sizes outside the bounds are clamped, so
    // \fs1000 gives 400 pt. With no \fs and no positive base size, no size is set.
    const qreal size = chars.halfPoints > 0 ? chars.halfPoints / 2.0 : m_options.baseFontSizePt;
    if (size > 0)
        format.setFontPointSize(qBound<qreal>(kMinFontSizePt, size, kMaxFontSizePt));
    format.setFontWeight(chars.bold ? QFont::Bold : QFont::Normal);
    format.setFontItalic(chars.italic);
    if (const QString language = languageOfLcid(chars.language); !language.isEmpty())
        format.setProperty(kLanguageProperty, language);
    format.setFontUnderline(chars.underline);
    format.setFontStrikeOut(chars.strike);
    format.setVerticalAlignment(chars.vertical);
    // Color numbers index m_colors directly. Index 0 and numbers beyond the table leave the color
    // unset.
    if (chars.foreground > 0 && size_t(chars.foreground) < m_colors.size() &&
        m_colors[chars.foreground].isValid())
        format.setForeground(m_colors[chars.foreground]);
    if (chars.background > 0 && size_t(chars.background) < m_colors.size() &&
        m_colors[chars.background].isValid())
        format.setBackground(m_colors[chars.background]);
    // A link's text leads to its target in the PDF and in exported RTF.
    if (!state().link.isEmpty()) {
        format.setAnchor(true);
        format.setAnchorHref(state().link);
    }
    return format;
}

int Parser::tableDepth() const
{
    const ParaState &para = state().para;
    // Text between \trowd and \row counts as depth 1 at least, even without \intbl. anchorDepth
    // can raise the depth further, and the result is clamped to 0..kMaxTableDepth.
    const int depth = (para.inTable || m_rowOpen) ? std::max(1, para.nesting) : para.nesting;
    return std::clamp(std::max(depth, state().anchorDepth), 0, kMaxTableDepth);
}

// A row of table cells ends where text outside its table begins, even when
// the writer forgot its \row (or the \nestrow of a table inside a cell).
void Parser::prepareTarget(int depth)
{
    // Walks from the deepest open table down to just above depth, ending each pending row with
    // that depth's last definition. Text at depth 0 after an unclosed nested row ends depth 2
    // first, then depth 1.
    for (int d = m_builder.deepestOpenDepth(); d > depth; --d) {
        if (m_builder.rowPending(d))
            m_builder.endRow(m_rowDefinitions[d], d);
    }
}

void Parser::flushRun()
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
    prepareTarget(tableDepth());
    m_builder.insertText(m_run, charFormat(), tableDepth());
    m_run.clear();
}

ListMembership Parser::listMembership() const
{
    const ParaState &para = state().para;
    ListMembership list;
    // A paragraph with no \ls, no old-style numbering and no label is no list item (key 0), and
    // neither is one whose label is printed as text.
    if ((para.listOverride == 0 && !para.numbered && m_listLabel.isEmpty()) || m_labelIsText)
        return list;
    list.level = para.listLevel;
    if (!m_listLabel.trimmed().isEmpty())
        list.style = listStyleOfLabel(m_listLabel, list.level);
    else if (para.numbered)
        list.style = para.numbering;
    // Lists of \ls continue through the document; old-style lists end with
    // the first paragraph outside them.
    list.key = para.listOverride > 0 ? para.listOverride * 16 + list.level : -1 - list.level;
    return list;
}

void Parser::endParagraph()
{
    if (state().destination != Destination::Text)
        return;
    const ListMembership list = listMembership();
    const ParaState &para = state().para;
    prepareTarget(tableDepth());
    m_builder.endParagraph(blockFormatOf(para, list.key != 0), charFormat(), list, tableDepth());
    m_listLabel.clear();
    m_labelIsText = false;
    // A paragraph outside every list ends the old-style lists of all nine levels, so the next
    // old-style item starts anew; \ls lists go on.
    if (list.key == 0)
        for (int level = 0; level <= 8; ++level)
            m_builder.forgetList(-1 - level);
}

void Parser::breakParagraphWithContent()
{
    flushBytes();
    flushRun();
    if (m_builder.paragraphHasContent(tableDepth()))
        endParagraph();
}

void Parser::endCell(int depth)
{
    if (state().destination != Destination::Text)
        return;
    const ListMembership list = listMembership();
    // Like endParagraph, except that the cell's last paragraph ends at the given depth and
    // old-style lists are not forgotten.
    prepareTarget(depth);
    m_builder.endCell(blockFormatOf(state().para, list.key != 0), charFormat(), list, depth);
    m_listLabel.clear();
    m_labelIsText = false;
}

void Parser::endRow(int depth)
{
    if (state().destination != Destination::Text)
        return;
    prepareTarget(depth);
    m_builder.endRow(m_rowDefinitions[depth], depth);
}

// \trowd in a nested table's properties defines a row of that table; one in
// the text defines a row of the paragraph's depth (the outer table, unless
// a writer gives a nested table's definition inline).
void Parser::rowDefaults()
{
    // In a nested table's properties the depth is at least 2, in the text at least 1. For example,
    // \trowd in body text at nesting 0 defines depth 1 and opens a row.
    m_definedDepth = std::clamp(state().nestedTableProps ? std::max(2, state().para.nesting)
                                                         : std::max(1, state().para.nesting),
                                1, kMaxTableDepth);
    m_rowDefinitions[m_definedDepth] = RowDefinition();
    m_nextCellText = VerticalText::None;
    m_nextCellBorders = CellBorders();
    m_nextCellHorizontal = m_nextCellVertical = CellMerge::None;
    m_borderEdge = Word::Unknown;
    if (m_definedDepth == 1)
        m_rowOpen = true;
}

namespace {

QString lowerRoman(int number)
{
    static const std::pair<int, const char *> digits[] = {{1000, "m"}, {900, "cm"}, {500, "d"}, {400, "cd"},
                                                          {100, "c"},  {90, "xc"},  {50, "l"},  {40, "xl"},
                                                          {10, "x"},   {9, "ix"},   {5, "v"},   {4, "iv"},
                                                          {1, "i"}};
    QString roman;
    for (const auto &[value, letters] : digits) {
        // Greedy subtraction: 14 takes "x" and then "iv", giving "xiv". Zero or a negative number
        // gives an empty string.
        for (; number >= value; number -= value)
            roman += QLatin1String(letters);
    }
    return roman;
}

} // namespace

void Parser::noteWord(Word word)
{
    Note &note = m_notes.back();
    switch (word) {
    case Word::EndnoteInFootnote:
        note.endnote = true;
        break;
    case Word::Par:
    case Word::Line:
        // \par and \line in a note become one line separator, which is never leading and never
        // doubled.
        if (!note.text.isEmpty() && !note.text.endsWith(QChar::LineSeparator))
            note.text += QChar::LineSeparator;
        break;
    default:
        break; // the note's own formats are not kept: notes print in the text's plain style
    }
}

void Parser::noteEnded()
{
    m_noteDepth = 0;
    Note &note = m_notes.back();
    // Footnotes and endnotes are counted separately. With roman endnotes, the third endnote is
    // labelled "iii".
    note.label = note.endnote ? (m_endnotesRoman ? lowerRoman(++m_endnotes) : QString::number(++m_endnotes))
                              : QString::number(++m_footnotes);
    while (note.text.startsWith(u' '))
        note.text.remove(0, 1);
    // The mark in the text waited for its note so that it shows the note's number. Without a
    // pending \chftn, only the label is set.
    if (!m_markPending)
        return;
    m_markPending = false;
    prepareTarget(m_markDepth);
    m_builder.insertText(note.label, m_markFormat, m_markDepth);
}

void Parser::appendNotes()
{
    QTextCharFormat text;
    // Note text is 85 % of the base size, or of 12 pt where there is none, and at least
    // kMinFontSizePt; a base of 10 pt gives 8.5 pt.
    text.setFontPointSize(qMax<qreal>(kMinFontSizePt, (m_options.baseFontSizePt > 0 ? m_options.baseFontSizePt : 12) * 0.85));
    QTextCharFormat label = text;
    label.setVerticalAlignment(QTextCharFormat::AlignSuperScript);
    bool first = true;
    // Footnotes come first, then endnotes. Notes without a label, whose group never ended, are
    // left out.
    for (bool endnotes : {false, true}) {
        for (const Note &note : m_notes) {
            if (note.endnote != endnotes || note.label.isEmpty())
                continue;
            QTextBlockFormat block;
            // Space above the first note parts them from the text.
            block.setTopMargin(first ? 12 : 2);
            first = false;
            m_builder.insertText(note.label, label, 0);
            m_builder.insertText(QStringLiteral(" ") + note.text.trimmed(), text, 0);
            m_builder.endParagraph(block, text, {}, 0);
        }
    }
}

void Parser::finish()
{
    flushBytes();
    flushRun();
    // Every open row is closed before the last paragraph ends, so that the notes follow as body
    // text at depth 0.
    prepareTarget(0);
    const ListMembership list = listMembership();
    m_builder.finish(blockFormatOf(state().para, list.key != 0), charFormat(), list);
    appendNotes();
}

} // namespace engine::rtf
