#include "engine/rtf/rtfparser.h"

namespace engine::rtf {

bool Parser::run(QByteArrayView rtf)
{
    Tokenizer tokenizer(rtf);
    m_groups.emplace_back();
    m_groups.back().destination = Destination::Skip; // until the opening group
    bool opened = false;
    for (;;) {
        const Token token = tokenizer.next();
        if (token.type != Token::Type::HexByte && token.type != Token::Type::Text)
            flushBytes();
        switch (token.type) {
        case Token::Type::End:
            finish();
            return true;
        case Token::Type::GroupStart:
            flushRun();
            m_skip = 0;
            if (!opened) {
                opened = true;
                m_groups.back().destination = Destination::Text;
                break;
            }
            if (int(m_groups.size()) >= m_options.maxGroupDepth)
                return false;
            m_groups.push_back(top());
            break;
        case Token::Type::GroupEnd: {
            flushRun();
            m_skip = 0;
            if (m_groups.size() == 1) { // the document's own group: what follows is not RTF
                finish();
                return true;
            }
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
            if (top().destination == Destination::Picture)
                break;
            m_bytes += char(token.byte);
            break;
        case Token::Type::Text: {
            QByteArrayView data = token.data;
            const qsizetype dropped = qMin<qsizetype>(m_skip, data.size());
            m_skip -= int(dropped);
            data = data.sliced(dropped);
            if (top().destination == Destination::Picture)
                m_picture.appendHex(data);
            else
                appendBytes(data);
            break;
        }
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

void Parser::groupEnded(const GroupState &ended)
{
    switch (ended.destination) {
    case Destination::FontTable:
        // An entry whose name lacks its closing ";" still counts.
        commitFont();
        break;
    case Destination::Picture:
        if (m_groups.size() == m_pictureDepth) {
            m_pictureDepth = 0;
            const PictureResult picture = m_picture.decode();
            if (!picture.image.isNull() && top().destination == Destination::Text) {
                prepareTarget(inTable());
                m_builder.insertImage(picture.image, picture.sizeScreen, charFormat(), inTable());
            }
        }
        break;
    case Destination::NumberingProps:
        top().para.numbered = ended.para.numbered;
        top().para.numbering = ended.para.numbering;
        break;
    default:
        break;
    }
}

void Parser::commitFont()
{
    const QString family = m_fontName.trimmed();
    if (!family.isEmpty())
        m_fonts[m_fontNumber] = FontEntry{family, m_fontCodePage, m_fontAlternative.trimmed()};
    m_fontName.clear();
    m_fontAlternative.clear();
}

int Parser::codePage() const
{
    const CharState &chars = m_groups.back().chars;
    const Destination destination = m_groups.back().destination;
    if ((destination == Destination::FontTable || destination == Destination::FontAlternative) &&
        m_fontCodePage != 0)
        return m_fontCodePage;
    const auto font = m_fonts.find(chars.font < 0 ? m_defaultFont : chars.font);
    if (font != m_fonts.end() && font->second.codePage != 0)
        return font->second.codePage;
    return m_documentCodePage;
}

void Parser::appendBytes(QByteArrayView bytes)
{
    if (top().destination != Destination::Skip)
        m_bytes.append(bytes);
}

void Parser::flushBytes()
{
    if (m_bytes.isEmpty())
        return;
    const QString text = decodeCodePage(m_bytes, codePage());
    m_bytes.clear();
    appendText(text);
}

void Parser::appendText(const QString &text)
{
    GroupState &group = top();
    switch (group.destination) {
    case Destination::Text:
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
    case Destination::FontAlternative:
        m_fontAlternative += text;
        return;
    case Destination::FontTable:
        for (QChar c : text) {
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
    const CharState &chars = m_groups.back().chars;
    QTextCharFormat format;
    const auto font = m_fonts.find(chars.font < 0 ? m_defaultFont : chars.font);
    if (font != m_fonts.end() && !font->second.family.isEmpty()) {
        // Qt takes the second family where the first is not installed, as Word does with \falt.
        QStringList families{font->second.family};
        if (!font->second.alternative.isEmpty() && font->second.alternative != font->second.family)
            families << font->second.alternative;
        format.setFontFamilies(families);
    }
    const qreal size = chars.halfPoints > 0 ? chars.halfPoints / 2.0 : m_options.baseFontSizePt;
    if (size > 0)
        format.setFontPointSize(qBound<qreal>(kMinFontSizePt, size, kMaxFontSizePt));
    format.setFontWeight(chars.bold ? QFont::Bold : QFont::Normal);
    format.setFontItalic(chars.italic);
    format.setFontUnderline(chars.underline);
    format.setFontStrikeOut(chars.strike);
    format.setVerticalAlignment(chars.vertical);
    if (chars.foreground > 0 && size_t(chars.foreground) < m_colors.size() &&
        m_colors[chars.foreground].isValid())
        format.setForeground(m_colors[chars.foreground]);
    if (chars.background > 0 && size_t(chars.background) < m_colors.size() &&
        m_colors[chars.background].isValid())
        format.setBackground(m_colors[chars.background]);
    return format;
}

// A row of table cells ends where body text outside the table begins,
// even when the writer forgot its \row.
void Parser::prepareTarget(bool inTable)
{
    if (!inTable && m_builder.rowPending())
        m_builder.endRow(m_cellEdges);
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
    prepareTarget(inTable());
    m_builder.insertText(m_run, charFormat(), inTable());
    m_run.clear();
}

ListMembership Parser::listMembership() const
{
    const ParaState &para = m_groups.back().para;
    ListMembership list;
    if (para.listOverride == 0 && !para.numbered && m_listLabel.isEmpty())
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
    if (top().destination != Destination::Text)
        return;
    const ListMembership list = listMembership();
    const ParaState &para = top().para;
    prepareTarget(inTable());
    m_builder.endParagraph(blockFormatOf(para, list.key != 0), charFormat(), list, inTable());
    m_listLabel.clear();
    if (list.key == 0)
        for (int level = 0; level <= 8; ++level)
            m_builder.forgetList(-1 - level);
}

void Parser::endCell()
{
    if (top().destination != Destination::Text)
        return;
    const ListMembership list = listMembership();
    m_builder.endCell(blockFormatOf(top().para, list.key != 0), charFormat(), list);
    m_listLabel.clear();
}

void Parser::endRow()
{
    if (top().destination == Destination::Text)
        m_builder.endRow(m_cellEdges);
}

void Parser::finish()
{
    flushBytes();
    flushRun();
    if (m_builder.rowPending())
        m_builder.endRow(m_cellEdges);
    const ListMembership list = listMembership();
    m_builder.finish(blockFormatOf(top().para, list.key != 0), charFormat(), list);
}

} // namespace engine::rtf
