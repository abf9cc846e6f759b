/*
 * Tests the text-block reader. convertTextBlock turns a block's lines into either the preview form
 * or the report form. In the preview form, lines stay apart with CR LF. In the report form,
 * running lines flow with blanks and some symbols get subscript markup. readTextBlock reads a file
 * through the AppState, plain or encoded, then converts it, and reports a file it cannot read
 * through the dialogs interface. FakeDialogs collects those messages, so the tests can check that
 * only a failure produces one.
 */
#include "app/appstate.h"
#include "app/substitution.h"
#include "catalogue/textblockreader.h"
#include "support/fakedialogs.h"
#include "support/measurefixture.h"
#include "support/testsupport.h"

#include <QDir>
#include <gtest/gtest.h>

using measurefixture::Installation;

namespace {

// One conversion case: the input lines and the text each form must produce from them.
struct Case {
    const char *name;
    QStringList lines;
    QString preview;
    QString report;
};

// The line break the preview form puts between lines, and the break a "<br>" turns into in both
// forms.
const QString br = QStringLiteral("\r\n");

} // namespace

TEST(ReadTextBlock, ConvertsLinesInBothForms)
{
    const Case cases[] = {
        {"section with heading and paragraph",
         {"<p>", "<b>Wärmeschutz</b>", "<br>", "Erste Zeile", "zweite Zeile", "</p>"},
         "Erste Zeile " + br + "zweite Zeile",
         "Erste Zeile zweite Zeile"},
        {"two line breaks on one line",
         {"Satz eins.<br><br>Satz zwei."},
         "Satz eins." + br + br + "Satz zwei.",
         "Satz eins." + br + br + "Satz zwei."},
        {"bold part and the two characters in front of it fall away",
         {"Ein <b>fett</b> weiter"},
         "Ei" + br + " weiter",
         "Ei" + br + " weiter"},
        {"paragraph tags on a text line leave nothing", {"<p>Text</p>"}, "", ""},
        {"report symbols, preview untouched",
         {"xUAWy UD UG Ug (sd-Wert) [a]"},
         "xUAWy UD UG Ug (sd-Wert) [a]",
         "xU<sub>AW</sub>y U<sub>D</sub> U<sub>G</sub> Ug (s<sub>d</sub>-Wert) (a)"},
        {"indented running text is trimmed and flows",
         {"  \teins  ", "zwei\t"},
         "eins " + br + "zwei",
         "eins zwei"},
        {"bold part at the start of a line keeps the rest",
         {"<b>Kopf</b>Rest<br>mehr"},
         "Rest" + br + "mehr", // the "<br>" rule trims the break in front
         "Rest" + br + "mehr"},
        {"an unclosed bold part runs to the end of its line",
         {"Text", "ab <b>offen ohne Ende", "weiter"},
         "Text " + br + "a" + br + br + "weiter",
         "Text a" + br + "weiter"},
        {"a closing tag before the opening one does not close it",
         {"x</b>yz <b>B</b> ende"},
         "x" + br + "y" + br + " ende",
         "x" + br + "y" + br + " ende"},
        {"empty block", {}, "", ""},
    };
    // Every case is checked in both forms, so a rule that should touch only one form shows up as a
    // difference between the two.
    for (const Case &c : cases) {
        EXPECT_EQ(convertTextBlock(c.lines, TextBlockForm::Preview), c.preview) << c.name;
        EXPECT_EQ(convertTextBlock(c.lines, TextBlockForm::Report), c.report) << c.name;
    }
}

TEST(ReadTextBlock, ReadsExtraCarriageReturnsLongLinesAndEncodedDataAlike)
{
    // "Wärmedämmung " has 13 characters, so 400 copies give 5200 and trimming leaves 5199. That
    // keeps one line far past 999 characters.
    const QString longSentence =
        QString(QStringLiteral("Wärmedämmung ")).repeated(400).trimmed(); // > 999 chars
    const QString content = "<p>\n<b>Konstruktion</b>\n<br>\n" + longSentence + "\nzweite Zeile\n</p>";
    // The report form joins the heading-free lines with one blank, so the long line and "zweite
    // Zeile" flow into one paragraph.
    const QString expected = longSentence + " zweite Zeile";
    for (bool encoded : {false, true}) {
        Installation inst(encoded);
        inst.writeData("fd1/Konstruktion.txt", content);
        QString crcr = content;
        crcr.replace("\n", "\r\n"); // written by the program: one more CR before each line end
        // For encoded data, the text is substituted before it is turned into bytes, and only then
        // does each CR LF become CR CR LF. So the second file differs from the first both in
        // encoding and in line ends.
        inst.writeDataBytes("fd1/KonstruktionCR.txt",
                            ansi::encode(encoded ? encodeText(crcr) : crcr).replace("\r\n", "\r\r\n"));
        const AppState state = inst.state();
        // Confirms the fixture produced the encoding this pass expects before any result is
        // compared.
        ASSERT_EQ(state.encodedData, encoded);
        FakeDialogs dialogs;
        for (const char *name : {"fd1/Konstruktion.txt", "fd1/KonstruktionCR.txt"}) {
            const QString path = inst.dataPath(QLatin1String(name));
            EXPECT_EQ(readTextBlock(state, path, TextBlockForm::Report, dialogs), expected)
                << name << encoded;
            // In the preview form the first line keeps a trailing blank before the CR LF, the same
            // pattern as the "Erste Zeile " case above.
            EXPECT_EQ(readTextBlock(state, path, TextBlockForm::Preview, dialogs),
                      longSentence + " " + br + "zweite Zeile")
                << name << encoded;
        }
        // Both files read without any message, in both forms and both encodings.
        EXPECT_TRUE(dialogs.messages.isEmpty());
    }
}

TEST(ReadTextBlock, MissingFileIsReportedAndGivesEmptyText)
{
    Installation inst;
    const AppState state = inst.state();
    FakeDialogs dialogs;
    // The file is never written, so the read must fail.
    const QString path = state.dirs.data + "fd1/Fehlt.txt";
    EXPECT_EQ(readTextBlock(state, path, TextBlockForm::Preview, dialogs), QString());
    ASSERT_EQ(dialogs.messages.size(), 1);
    // The message shows the path with the platform's native separators.
    EXPECT_EQ(dialogs.messages[0], "Die Vorschau der Datei " + QDir::toNativeSeparators(path) + " kann nicht angezeigt werden.");
}

TEST(ReadTextBlock, BytesOutsideWindows1252TextStillConvert)
{
    Installation inst;
    // The explicit length of 16 keeps the embedded zero byte, which would otherwise end the string
    // early. The bytes also hold a UTF-8 pair and a byte that Windows-1252 leaves undefined.
    inst.writeDataBytes("fd1/Utf8.txt", QByteArray("W\xc3\xa4rme\x00\x81<br>Ende", 16));
    FakeDialogs dialogs;
    const QString text =
        readTextBlock(inst.state(), inst.dataPath("fd1/Utf8.txt"), TextBlockForm::Report, dialogs);
    // Only the start and the end are checked: the bytes in between may convert to anything, but
    // the "<br>" must still become a line break before "Ende".
    EXPECT_TRUE(text.startsWith("W")) << text.toStdString();
    EXPECT_TRUE(text.endsWith(br + "Ende"));
}
