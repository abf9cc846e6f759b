/*
 * Checks how engine::insertMemoText turns a memo's text into a QTextDocument. describe renders the
 * result as a string where '|' separates paragraphs and a [marks] prefix opens each formatted
 * fragment. The test compares that string for plain and HTML input, line-break variants, entities
 * and malformed markup.
 */
#include "engine/template/memohtml.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <gtest/gtest.h>

namespace {

// The document as "text" with [b]…[/b]-style marks for formatted runs, so a
// case reads like its expectation.
QString describe(const QString &text, bool html)
{
    QTextDocument document;
    QTextCursor cursor(&document);
    engine::insertMemoText(cursor, text, html);
    QString out;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        // '|' stands before every paragraph but the first, so "a\r\nb\nc\rd" reads a|b|c|d when
        // each break style starts its own paragraph.
        if (block != document.begin())
            out += u'|';
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat format = it.fragment().charFormat();
            QString marks;
            // Only exactly QFont::Bold gives the b mark; any other weight is shown unmarked.
            if (format.fontWeight() == QFont::Bold)
                marks += u'b';
            if (format.fontItalic())
                marks += u'i';
            if (format.fontUnderline())
                marks += u'u';
            if (format.verticalAlignment() == QTextCharFormat::AlignSubScript)
                marks += QStringLiteral("sub");
            if (format.verticalAlignment() == QTextCharFormat::AlignSuperScript)
                marks += QStringLiteral("sup");
            // A mark opens a run and nothing closes it: "[b]fett normal" is a bold "fett" fragment
            // followed by a plain " normal" one, and "[bu]xy" is a bold, underlined "x" then a
            // plain "y".
            out += marks.isEmpty() ? it.fragment().text()
                                   : QStringLiteral("[%1]%2").arg(marks, it.fragment().text());
        }
    }
    return out;
}

} // namespace

TEST(MemoText, HtmlSubsetAndLineBreaks)
{
    struct Case {
        const char *text;
        bool html;
        const char *expected;
    };
    // With html false, tags stay literal text. With html true, an unknown tag such as <tabelle>
    // and unknown or out-of-range references stay as typed, a stray </b> vanishes, and an unclosed
    // <b> bolds to the end.
    const std::vector<Case> cases = {
        {"a\r\nb\nc\rd", false, "a|b|c|d"},
        {"<b>fett</b> und <i>kursiv</i>", false, "<b>fett</b> und <i>kursiv</i>"},
        {"<b>fett</b> normal", true, "[b]fett normal"},
        {"U<sub>D</sub> = 1,3<sup>1</sup>", true, "U[sub]D = 1,3[sup]1"},
        {"<B><U>x</U></B>y", true, "[bu]xy"},
        {"eins<br>zwei<br/>drei<BR />vier", true, "eins|zwei|drei|vier"},
        {"a &lt; b &amp;&amp; c &gt; d &#228;&#x20AC;&nbsp;!", true, "a < b && c > d ä€\u00a0!"},
        {"a < b und <tabelle>", true, "a < b und <tabelle>"},
        {"</b>offen <b>bis zum Ende", true, "offen [b]bis zum Ende"},
        {"&unbekannt; &#0; &#99999999;", true, "&unbekannt; &#0; &#99999999;"},
        {"Größe: 2 m²", true, "Größe: 2 m²"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(describe(QString::fromUtf8(c.text), c.html), QString::fromUtf8(c.expected));
    }
}
