#include "engine/template/memohtml.h"

#include <QTextCursor>
#include <QTextDocument>

namespace engine {
namespace {

struct TagState {
    int bold = 0;
    int italic = 0;
    int underline = 0;
    int sub = 0;
    int sup = 0;
};

QTextCharFormat formatFor(const QTextCharFormat &base, const TagState &state)
{
    QTextCharFormat format = base;
    if (state.bold > 0)
        format.setFontWeight(QFont::Bold);
    if (state.italic > 0)
        format.setFontItalic(true);
    if (state.underline > 0)
        format.setFontUnderline(true);
    if (state.sup > 0)
        format.setVerticalAlignment(QTextCharFormat::AlignSuperScript);
    else if (state.sub > 0)
        format.setVerticalAlignment(QTextCharFormat::AlignSubScript);
    return format;
}

// Applies a known tag to the state; false when the tag is not one of ours.
bool applyTag(const QString &tag, TagState &state, bool &lineBreak)
{
    QString name = tag.trimmed().toLower();
    if (name.endsWith(u'/'))
        name.chop(1);
    name = name.trimmed();
    const bool closing = name.startsWith(u'/');
    if (closing)
        name.remove(0, 1);
    if (name == u"br") {
        lineBreak = !closing;
        return true;
    }
    int *counter = nullptr;
    if (name == u"b" || name == u"strong")
        counter = &state.bold;
    else if (name == u"i" || name == u"em")
        counter = &state.italic;
    else if (name == u"u")
        counter = &state.underline;
    else if (name == u"sub")
        counter = &state.sub;
    else if (name == u"sup")
        counter = &state.sup;
    if (!counter)
        return false;
    if (closing)
        *counter = qMax(0, *counter - 1);
    else
        ++*counter;
    return true;
}

// The character an entity at text[pos] stands for; length 0 when it is none.
QString decodeEntity(const QString &text, qsizetype pos, qsizetype &length)
{
    length = 0;
    const qsizetype end = text.indexOf(u';', pos);
    if (end < 0 || end - pos > 10)
        return {};
    const QString name = text.mid(pos + 1, end - pos - 1);
    QString value;
    if (name == u"amp")
        value = QStringLiteral("&");
    else if (name == u"lt")
        value = QStringLiteral("<");
    else if (name == u"gt")
        value = QStringLiteral(">");
    else if (name == u"quot")
        value = QStringLiteral("\"");
    else if (name == u"apos")
        value = QStringLiteral("'");
    else if (name == u"nbsp")
        value = QString(QChar(0xA0));
    else if (name.startsWith(u'#')) {
        bool ok = false;
        const uint code = name.startsWith(u"#x", Qt::CaseInsensitive) ? name.mid(2).toUInt(&ok, 16)
                                                                      : name.mid(1).toUInt(&ok, 10);
        if (!ok || code == 0 || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
            return {};
        const char32_t ch = code;
        value = QString::fromUcs4(&ch, 1);
    } else {
        return {};
    }
    length = end - pos + 1;
    return value;
}

// A character insertMemoText does not take as it stands: a line end, and
// in markup the start of a tag or an entity.
bool startsMarkup(QChar c, bool html)
{
    return c == u'\r' || c == u'\n' || (html && (c == u'<' || c == u'&'));
}

} // namespace

void insertMemoText(QTextCursor &cursor, const QString &text, bool html)
{
    // One edit block for the whole text: outside one, every inserted run
    // lays its paragraph out again to place the cursor, and a paragraph of
    // many formatted runs costs the square of their number.
    cursor.beginEditBlock();
    const QTextCharFormat base = cursor.charFormat();
    const QTextBlockFormat blockFormat = cursor.blockFormat();
    TagState state;
    QString run;
    auto flush = [&] {
        if (!run.isEmpty())
            cursor.insertText(run, formatFor(base, state));
        run.clear();
    };
    auto newParagraph = [&] {
        flush();
        cursor.insertBlock(blockFormat, base);
    };

    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text.at(i);
        if (c == u'\r') {
            if (i + 1 < n && text.at(i + 1) == u'\n')
                ++i;
            newParagraph();
        } else if (c == u'\n') {
            newParagraph();
        } else if (html && c == u'<') {
            const qsizetype close = text.indexOf(u'>', i + 1);
            bool lineBreak = false;
            TagState next = state;
            if (close > 0 && close - i <= 12 && applyTag(text.mid(i + 1, close - i - 1), next, lineBreak)) {
                flush();
                state = next;
                if (lineBreak)
                    newParagraph();
                i = close;
            } else {
                run += c;
            }
        } else if (html && c == u'&') {
            qsizetype length = 0;
            const QString value = decodeEntity(text, i, length);
            if (length > 0) {
                run += value;
                i += length - 1;
            } else {
                run += c;
            }
        } else {
            // The plain characters up to the next one that means something,
            // appended together (a memo is mostly plain text).
            qsizetype end = i + 1;
            while (end < n && !startsMarkup(text.at(end), html))
                ++end;
            run += QStringView(text).mid(i, end - i);
            i = end - 1;
        }
    }
    flush();
    cursor.endEditBlock();
}

} // namespace engine
