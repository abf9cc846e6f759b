#include "engine/layout/hyphenation.h"
#include "engine/layout/textlayout.h"
#include "engine/layout/typography.h"

#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <gtest/gtest.h>

namespace {

// The text with a '|' at every break opportunity and '_' for every no-break
// space: what germanTypesetting found, made visible.
QString marked(const QString &text)
{
    const engine::TypesetEdits edits = engine::germanTypesetting(text, true);
    QString out;
    for (int i = 0; i < text.size(); ++i) {
        if (std::find(edits.softHyphens.begin(), edits.softHyphens.end(), i) != edits.softHyphens.end())
            out += u'|';
        const bool joined =
            std::find(edits.noBreakSpaces.begin(), edits.noBreakSpaces.end(), i) != edits.noBreakSpaces.end();
        out += joined ? QChar(u'_') : text[i];
    }
    return out;
}

TEST(Typography, PatternsAreFound)
{
    ASSERT_TRUE(engine::hyphenationAvailable());
}

// Which words break where, and which are left whole.
TEST(Typography, WordsBreakOnlyWhereGermanRulesAllow)
{
    struct Case {
        const char *what;
        const char16_t *text;
        const char16_t *expected;
    };
    const Case cases[] = {
        {"a long word", u"Wärmedämmverbundsystem", u"Wär|me|dämm|ver|bund|sys|tem"},
        {"a word of five letters", u"Keller", u"Kel|ler"},
        {"words of fewer than five letters stay whole", u"Dach Haus Wand oben", u"Dach Haus Wand oben"},
        {"punctuation around a word", u"(Fenster),", u"(Fens|ter),"},
        {"parts of a compound with a hyphen", u"Photovoltaik-Anlage", u"Pho|to|vol|taik-An|la|ge"},
        {"numbers", u"1234567 12.000,50", u"1234567 12.000,50"},
        {"IDs with digits", u"awm5 НР100190 abc12def", u"awm5 НР100190 abc12def"},
        {"addresses", u"www.energieberatung.de https://beispiel.de/seite info@beispiel.de",
         u"www.energieberatung.de https://beispiel.de/seite info@beispiel.de"},
        {"capitals inside a word", u"BAFA KfW-Förderung iSFP-Sanierungsfahrplan",
         u"BAFA KfW-För|de|rung iSFP-Sa|nie|rungs|fahr|plan"},
        {"the author's soft hyphens stand alone", u"Wand\u00ADverkleidung", u"Wand\u00ADverkleidung"},
        {"letters the patterns do not know", u"Переоформлений", u"Переоформлений"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(marked(QString::fromUtf16(c.text)), QString::fromUtf16(c.expected)) << c.what;
}

// A number stays with its unit, an abbreviation with its second half.
TEST(Typography, NumbersKeepTheirUnits)
{
    struct Case {
        const char16_t *text;
        const char16_t *expected;
    };
    const Case cases[] = {
        {u"20 mm dick", u"20_mm dick"},
        {u"zu 85 %.", u"zu 85_%."},
        {u"rund 12.000 € netto", u"rund 12.000_€ net|to"},
        {u"U-Wert 0,24 W/(m²K)", u"U-Wert 0,24_W/(m²K)"},
        {u"Bedarf 120 kWh, 18 m², 21 °C", u"Be|darf 120_kWh, 18_m², 21_°C"},
        {u"z. B. die Decke", u"z._B. die De|cke"},
        {u"ca. 10 cm", u"ca._10_cm"},
        {u"Nr. 5 oder S. 3", u"Nr._5 oder S._3"},
        {u"die 20 Fenster", u"die 20 Fens|ter"},
        {u"20  mm", u"20  mm"}, // two blanks: the author's layout, left as it is
    };
    for (const Case &c : cases)
        EXPECT_EQ(marked(QString::fromUtf16(c.text)), QString::fromUtf16(c.expected));
}

// The document as the layout gets it: soft hyphens inside words, no-break
// spaces between numbers and units; typesetting it again changes nothing,
// headings are not hyphenated.
TEST(Typography, DocumentGetsSoftHyphensOnce)
{
    QTextDocument document;
    document.setPlainText(QStringLiteral("Kellerdecke 20 mm\nÜberschrift"));
    QTextCursor heading(document.lastBlock());
    QTextBlockFormat format;
    format.setHeadingLevel(1);
    heading.mergeBlockFormat(format);
    engine::typesetGerman(document);
    // (toRawText: toPlainText would show no-break spaces as blanks.)
    const QString once = document.toRawText();
    EXPECT_EQ(once, QStringLiteral("Kel\u00ADler\u00ADde\u00ADcke 20\u00A0mm\u2029Überschrift"));
    engine::typesetGerman(document);
    EXPECT_EQ(document.toRawText(), once);
}

// In a narrow column a long word breaks at a soft hyphen, not in the
// middle: each line but the last ends with a soft hyphen or a blank.
TEST(Typography, NarrowColumnBreaksWordsAtHyphens)
{
    QTextDocument document;
    document.setPlainText(QStringLiteral("Die Wärmedämmverbundsystemplatten der Kellerdeckendämmung"));
    engine::attachToLayoutDevice(document, 60);
    const QTextBlock block = document.begin();
    const QTextLayout *layout = block.layout();
    ASSERT_GT(layout->lineCount(), 2);
    const QString text = block.text();
    for (int i = 0; i + 1 < layout->lineCount(); ++i) {
        const QTextLine line = layout->lineAt(i);
        const QChar last = text[line.textStart() + line.textLength() - 1];
        EXPECT_TRUE(last == QChar::SoftHyphen || last.isSpace())
            << "line " << i << ": " << text.mid(line.textStart(), line.textLength()).toStdString();
    }
}

} // namespace
