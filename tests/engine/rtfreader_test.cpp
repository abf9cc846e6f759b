/*
 * Tests engine::readRtf by reading RTF, either inline or from files under the "rtf/" fixture
 * folder, into a QTextDocument, then checking what Qt's text model holds. The model covers block
 * texts, character and block formats, lists, tables, images and the result's ok, errorText, damage
 * and unsupportedPictures fields. The helpers in the anonymous namespace wrap the reader with a
 * base font size and find text to inspect. Most tests use a fresh document for each read. Where
 * one document is read twice, the checks expect the second read to replace the first document's
 * contents rather than append to them.
 */
#include "engine/rtf/rtfpicture.h"
#include "engine/rtf/rtfreader.h"
#include "enginetestsupport.h"
#include "rtftestsupport.h"
#include "support/testsupport.h"

#include <QImage>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>
#include <QTextTable>
#include <QUrl>
#include <gtest/gtest.h>
#include <memory>

namespace {

// Reads rtf into document with only the base font size set, 12 pt unless given, and returns the
// same document it was given. A failed read is reported with the reader's errorText, but the test
// goes on so later checks still show what was read.
QTextDocument *read(QTextDocument &document, const QByteArray &rtf, qreal baseSize = 12)
{
    engine::RtfReadOptions options;
    options.baseFontSizePt = baseSize;
    // The result is checked here rather than returned, so callers see only the document.
    const engine::RtfReadResult result = engine::readRtf(rtf, document, options);
    EXPECT_TRUE(result.ok) << result.errorText.toStdString();
    return &document;
}

// Loads a fixture by name from the "rtf/" fixture folder and reads it at the default base size.
QTextDocument *readFixture(QTextDocument &document, const QString &name)
{
    const QByteArray rtf = testsupport::readBytes(testsupport::fixture(QStringLiteral("rtf/") + name));
    // A file that cannot be read gives empty bytes. The broken-input test shows that empty input
    // makes readRtf fail, so a missing fixture is reported twice: by name here and by the reader's
    // error in read.
    EXPECT_FALSE(rtf.isEmpty()) << name.toStdString();
    return read(document, rtf);
}

// Collects the text of every block in document order, empty blocks included, so a stray or missing
// paragraph changes the list.
QStringList blockTexts(const QTextDocument &document)
{
    QStringList texts;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
        texts << block.text();
    return texts;
}

// The character format at the first occurrence of text.
QTextCharFormat formatOf(const QTextDocument &document, const QString &text)
{
    // document.find returns a cursor that selects the first match, or a null cursor when the text
    // is absent.
    QTextCursor found = document.find(text);
    EXPECT_FALSE(found.isNull()) << text.toStdString();
    // QTextCursor needs a non-const document; this cursor only reads a format and changes nothing.
    QTextCursor cursor(const_cast<QTextDocument *>(&document));
    // A cursor's charFormat is the format of the character just before its position, so start + 1
    // yields the first matched character. For "Außen" at 0, position 1 reads the format of "A".
    cursor.setPosition(found.selectionStart() + 1);
    return cursor.charFormat();
}

QTextBlock blockOf(const QTextDocument &document, const QString &text)
{
    // The block holding the first match of text; each test picks text that occurs once or whose
    // first occurrence is the one meant.
    return document.find(text).block();
}

} // namespace

// Checks bold, italic, underline, strike-out, script, colour, font, size, alignment and paragraph
// spacing against text whose blocks are listed first.
TEST(RtfReader, readsCharacterAndParagraphFormatsThatLibreOfficeWrote)
{
    QTextDocument document;
    readFixture(document, QStringLiteral("formatting.rtf"));
    EXPECT_EQ(blockTexts(document),
              QStringList(
                  {QStringLiteral("Außenwanddämmung"),
                   QStringLiteral("Normaler Text mit fett, kursiv, unterstrichen und durchgestrichen."),
                   QStringLiteral("U-Wert in W/(m2K), CO2-Einsparung, Kosten 120 € je m²."),
                   QStringLiteral("Zentrierte Zeile: Größe Öl Übermaß"), QStringLiteral("Rechtsbündig"),
                   QStringLiteral("Blocksatz: Die Dämmung der Außenwand verringert die Wärmeverluste "
                                  "deutlich und verbessert die Behaglichkeit in allen Räumen des Gebäudes."),
                   QStringLiteral("Rote Warnung λ ≤ 0,035 W/(mK) – Ωmega")}));

    // "Außen" starts the first block, so its format is the heading's: bold, 16 pt, Arial.
    const QTextCharFormat heading = formatOf(document, QStringLiteral("Außen"));
    EXPECT_EQ(heading.fontWeight(), QFont::Bold);
    EXPECT_DOUBLE_EQ(heading.fontPointSize(), 16);
    EXPECT_EQ(heading.fontFamilies().toStringList(), QStringList{QStringLiteral("Arial")});

    const QTextCharFormat normal = formatOf(document, QStringLiteral("Normaler"));
    EXPECT_NE(normal.fontWeight(), QFont::Bold);
    EXPECT_FALSE(normal.fontItalic());
    EXPECT_DOUBLE_EQ(normal.fontPointSize(), 10);
    EXPECT_EQ(formatOf(document, QStringLiteral("fett")).fontWeight(), QFont::Bold);
    EXPECT_TRUE(formatOf(document, QStringLiteral("kursiv")).fontItalic());
    EXPECT_TRUE(formatOf(document, QStringLiteral("unterstrichen")).fontUnderline());
    EXPECT_TRUE(formatOf(document, QStringLiteral("durchgestrichen")).fontStrikeOut());
    // formatOf reads the first character of the match, here the space right after "unterstrichen",
    // so this checks that the underline ends with the word.
    EXPECT_FALSE(formatOf(document, QStringLiteral(" und ")).fontUnderline());
    // The first "m2" is inside "W/(m2K)"; formatOf reads the "m", which must keep normal
    // alignment.
    EXPECT_EQ(formatOf(document, QStringLiteral("m2")).verticalAlignment(), QTextCharFormat::AlignNormal);
    QTextCursor cursor(&document);
    // Start + 2 puts the cursor after the "2" of "m2K", so the format read is that digit's and
    // must be superscript.
    cursor.setPosition(document.find(QStringLiteral("m2K")).selectionStart() + 2);
    EXPECT_EQ(cursor.charFormat().verticalAlignment(), QTextCharFormat::AlignSuperScript);
    // Start + 3 is just after the "2" of "CO2", which must be subscript.
    cursor.setPosition(document.find(QStringLiteral("CO2")).selectionStart() + 3);
    EXPECT_EQ(cursor.charFormat().verticalAlignment(), QTextCharFormat::AlignSubScript);
    EXPECT_EQ(formatOf(document, QStringLiteral("Rote")).foreground().color(), QColor(0xc0, 0, 0));

    // The mask drops any vertical flags so that only the horizontal alignment is compared.
    EXPECT_EQ(blockOf(document, QStringLiteral("Zentrierte")).blockFormat().alignment() &
                  Qt::AlignHorizontal_Mask,
              Qt::AlignHCenter);
    EXPECT_EQ(blockOf(document, QStringLiteral("Rechtsbündig")).blockFormat().alignment() &
                  Qt::AlignHorizontal_Mask,
              Qt::AlignRight);
    EXPECT_EQ(blockOf(document, QStringLiteral("Blocksatz")).blockFormat().alignment() &
                  Qt::AlignHorizontal_Mask,
              Qt::AlignJustify);
    // \sa283 twips of space after each paragraph, in screen units.
    EXPECT_NEAR(blockOf(document, QStringLiteral("Normaler")).blockFormat().bottomMargin(), 283 / 15.0, 0.01);
}

// Checks that bullet and numbered paragraphs become two separate Qt lists, and that the paragraphs
// around them stay plain.
TEST(RtfReader, readsBulletedAndNumberedListsAsTextLists)
{
    QTextDocument document;
    readFixture(document, QStringLiteral("lists.rtf"));
    EXPECT_EQ(blockTexts(document), QStringList({"Vorteile:", "Geringere Heizkosten", "Höhere Behaglichkeit",
                                                 "Schutz der Bausubstanz", "Schritte:", "Gerüst stellen",
                                                 "Dämmplatten kleben", "Ende der Liste."}));
    // The line that introduces the bullets is not an item itself.
    EXPECT_EQ(blockOf(document, QStringLiteral("Vorteile:")).textList(), nullptr);
    QTextList *bullets = blockOf(document, QStringLiteral("Geringere")).textList();
    ASSERT_NE(bullets, nullptr);
    EXPECT_EQ(bullets->format().style(), QTextListFormat::ListDisc);
    EXPECT_EQ(bullets->count(), 3);
    // Consecutive bullet paragraphs share one QTextList object rather than each opening a new
    // list.
    EXPECT_EQ(blockOf(document, QStringLiteral("Schutz")).textList(), bullets);
    QTextList *numbers = blockOf(document, QStringLiteral("Gerüst")).textList();
    ASSERT_NE(numbers, nullptr);
    EXPECT_EQ(numbers->format().style(), QTextListFormat::ListDecimal);
    EXPECT_EQ(numbers->count(), 2);
    // Qt counts the items, so the second numbered paragraph reads "2." from the list's own
    // numbering.
    EXPECT_EQ(numbers->itemText(blockOf(document, QStringLiteral("Dämmplatten"))), QStringLiteral("2."));
    EXPECT_EQ(blockOf(document, QStringLiteral("Ende")).textList(), nullptr);
}

// Checks that a table becomes one 2 x 3 QTextTable, with the paragraphs before and after it
// outside the table and in source order.
TEST(RtfReader, readsTableRowsIntoATextTable)
{
    QTextDocument document;
    readFixture(document, QStringLiteral("table.rtf"));
    QTextCursor cursor = document.find(QStringLiteral("Außenwand"));
    QTextTable *table = cursor.currentTable();
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->rows(), 2);
    EXPECT_EQ(table->columns(), 3);
    // Selects from the first to the last cursor position of a cell and returns the text between,
    // so each cell's text is compared whole.
    const auto cellText = [&](int row, int column) {
        QTextTableCell cell = table->cellAt(row, column);
        QTextCursor c = cell.firstCursorPosition();
        c.setPosition(cell.lastCursorPosition().position(), QTextCursor::KeepAnchor);
        return c.selectedText();
    };
    EXPECT_EQ(cellText(0, 0), QStringLiteral("Bauteil"));
    EXPECT_EQ(cellText(0, 2), QStringLiteral("Kosten"));
    EXPECT_EQ(cellText(1, 1), QStringLiteral("120 m²"));
    EXPECT_EQ(cellText(1, 2), QStringLiteral("18.000 €"));
    EXPECT_EQ(document.find(QStringLiteral("Kosten vor")).currentTable(), nullptr);
    EXPECT_EQ(document.find(QStringLiteral("Text nach der Tabelle")).currentTable(), nullptr);
    // Positions prove order: "Kosten vor" comes before the table's "Außenwand", and "Text nach"
    // comes after it.
    EXPECT_LT(document.find(QStringLiteral("Kosten vor")).position(), cursor.position());
    EXPECT_GT(document.find(QStringLiteral("Text nach")).position(), cursor.position());
}

// Checks that one PNG becomes one inline image, shown at its goal size times its scale, and that
// its pixels are stored as a document resource.
TEST(RtfReader, readsPngPictureAtItsShownSize)
{
    QTextDocument document;
    readFixture(document, QStringLiteral("picture.rtf"));
    QTextImageFormat image;
    int images = 0;
    // Every fragment of every block is visited, and each image fragment is counted, so a second
    // image anywhere would raise the count.
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
        for (auto it = block.begin(); !it.atEnd(); ++it)
            if (it.fragment().charFormat().isImageFormat()) {
                image = it.fragment().charFormat().toImageFormat();
                ++images;
            }
    EXPECT_EQ(images, 1) << "the metafile copy in \\nonshppict is no second picture";
    ASSERT_TRUE(image.isValid());
    // \picwgoal600 \pichgoal300 twips = 40 x 20 screen units, \picscalex200 \picscaley200
    EXPECT_DOUBLE_EQ(image.width(), 80);
    EXPECT_DOUBLE_EQ(image.height(), 40);
    // The image format's name is the URL under which the decoded QImage was added to the document.
    const QImage pixels = document.resource(QTextDocument::ImageResource, QUrl(image.name())).value<QImage>();
    // The stored pixels keep the PNG's own 40 x 20 size; only the shown size is scaled.
    ASSERT_EQ(pixels.size(), QSize(40, 20));
    // Sampling near the left and right edges at mid-height checks that the picture was not flipped
    // or swapped.
    EXPECT_EQ(pixels.pixelColor(2, 10), QColor(Qt::red));
    EXPECT_EQ(pixels.pixelColor(37, 10), QColor(Qt::blue));
    EXPECT_TRUE(blockTexts(document).contains(QStringLiteral("Nach dem Bild")));
}

// One decoding case: a name for the failure message, the RTF bytes and the block texts the
// document must end up with.
struct TextCase {
    const char *name;
    QByteArray rtf;
    QStringList blocks;
};

// Checks that escapes, code pages and destinations decode to the exact block texts.
TEST(RtfReader, decodesEscapesCodePagesAndSkipsForeignDestinations)
{
    const std::vector<TextCase> cases = {
        {"hex escapes in Windows-1252",
         R"({\rtf1\ansi Gr\'f6\'dfe \'80 \'84Zitat\'93})",
         {"Größe € „Zitat“"}},
        {"unicode with one fallback", R"({\rtf1\uc1 \u955?-Wert \u8804? 0,035})", {"λ-Wert ≤ 0,035"}},
        {"unicode with two fallbacks", R"({\rtf1\uc2 a\u8364\'80\'80b})", {"a€b"}},
        {"unicode fallback as control word", R"({\rtf1 x\u8226\bullet y})", {"x•y"}},
        {"negative unicode and surrogate pair", R"({\rtf1\uc0 \u-10179\u-8704 \u-3})", {"😀\uFFFD"}},
        {"double-byte code page", R"({\rtf1\ansi\ansicpg932 \'82\'a0\'8a\'bf})", {"あ漢"}},
        {"cyrillic code page", R"({\rtf1\ansi\ansicpg1251 \'cf\'f0\'e8\'e2\'e5\'f2})", {"Привет"}},
        {"font charset decides the code page",
         R"({\rtf1\ansi{\fonttbl{\f0 Arial;}{\f1\fcharset238 Arial CE;}}\f1 \'b9\'e6\f0 \'b9})",
         {"ąć¹"}},
        {"ignorable destinations are skipped", R"({\rtf1 A{\*\unknownthing B{C}}D})", {"AD"}},
        {"header, footer, info and stylesheet are skipped",
         R"({\rtf1{\info{\title T}}{\stylesheet{\s1 Heading;}}{\header H}{\footer F}Body})",
         {"Body"}},
        {"field result kept, instruction skipped",
         R"({\rtf1 Siehe {\field{\*\fldinst HYPERLINK "x"}{\fldrslt Link}} hier})",
         {"Siehe Link hier"}},
        {"tabs, line breaks and special characters",
         R"({\rtf1 a\tab b\line c\~d\emdash e\{\}\\})",
         {"a\tb\u2028c\u00a0d—e{}\\"}},
        {"paragraphs, empty paragraph, no trailing empty block",
         R"({\rtf1 one\par\par two\par})",
         {"one", "", "two"}},
        {"hidden text is not shown", R"({\rtf1 sicht{\v verborgen}bar})", {"sichtbar"}},
        {"symbol font bullet", R"({\rtf1{\fonttbl{\f1\fcharset2 Symbol;}}{\f1 \'b7} x})", {"• x"}},
        // Word: Greek and signs typed in the Symbol font, as bytes and as
        // private-use code points; Wingdings ticks in a checklist.
        {"symbol font letters and private-use characters",
         R"({\rtf1{\fonttbl{\f0 Arial;}{\f1\fcharset2 Symbol;}{\f2\fcharset2 Wingdings;}})"
         R"({\f1 l = 0,035 \'b3 D}{\f1\uc1\u-4031 ?}{\f2 \'fc}\uc1\u-3913 ?})",
         {"λ = 0,035 ≥ ΔΑ✓•"}},
        // Old Mac word processors and mail programs: \mac, Mac code pages
        // in \ansicpg and in the fonts' \fcharset.
        {"mac roman document", R"({\rtf1\mac Gr\'9a\'a7e \'8a})", {"Größe ä"}},
        {"mac japanese code page", R"({\rtf1\ansi\ansicpg10001 \'82\'a0\'8a\'bf})", {"あ漢"}},
        {"mac charsets of fonts",
         R"({\rtf1\ansi{\fonttbl{\f1\fcharset78 Osaka;}{\f2\fcharset89 Mac Cyr;}{\f3\fcharset85 Mac Gr;}})"
         R"({\f1 \'82\'a0}{\f2 \'8f\'f0\'e8\'e2\'e5\'f2}{\f3 \'e1})",
         {"あПриветα"}},
        // Mac Word and mail programs on the Mac name the document's code
        // page in \ansicpg (with \mac) and a font's script in \fcharset.
        {"mac hebrew code page", R"({\rtf1\mac\ansicpg10005 \'f9\'ec\'e5\'ed \'80})", {"שלום Ä"}},
        {"mac arabic code page", R"({\rtf1\mac\ansicpg10004 \'d3\'e4\'c7\'e5 \'b1\'b2 \'80})", {"سلام ١٢ Ä"}},
        {"mac turkish code page", R"({\rtf1\mac\ansicpg10081 \'dc\'df\'dd\'db Da\'db \'9al\'8d\'9f \'da})",
         {"İşığ Dağ ölçü Ğ"}},
        {"mac central european code page",
         R"({\rtf1\mac\ansicpg10029 \'89e\'e4tina \'fc\'97d\'90 \'88\'8d\'ab\'e4 \'cc})", {"Čeština Łódź ąćęš Ő"}},
        {"mac icelandic code page", R"({\rtf1\mac\ansicpg10079 \'de\'97r \'a0r \'dd\'e0})", {"Þór Ýr ðý"}},
        {"mac thai code page", R"({\rtf1\mac\ansicpg10021 \'ca\'c7\'d1\'ca\'b4\'d5})", {"สวัสดี"}},
        {"mac scripts of fonts",
         R"({\rtf1\mac\ansicpg10000{\fonttbl{\f0 Geneva;}{\f1\fcharset83 Raanana;}{\f2\fcharset84 Baghdad;})"
         R"({\f3\fcharset86 Geneva TR;}{\f4\fcharset88 Geneva CE;}{\f5\fcharset87 Thonburi;}})"
         R"(\f0 \'8a {\f1 \'f9\'ec\'e5\'ed} {\f2 \'d3\'e4\'c7\'e5} {\f3 \'dc\'df} {\f4 \'89\'8d} {\f5 \'ca\'c7})",
         {"ä שלום سلام İş Čć สว"}},
        {"old backslash-newline paragraph", "{\\rtf1 a\\\nb}", {"a", "b"}},
        // Word: a text box (an address field) anchored in a paragraph, its
        // shape's result repeating the text for readers without shapes.
        {"text box of a shape",
         R"({\rtf1 Vorher{\shp{\*\shpinst\shpleft0{\sp{\sn shapeType}{\sv 202}}{\shptxt \pard Im Feld\par Zweite)"
         R"( Zeile\par}}{\shprslt Im Feld Zweite Zeile}}danach\par{\shp{\*\shpinst{\sp{\sn pib}{\sv x}}}{\shprslt Bild}}})",
         {"Vorher", "Im Feld", "Zweite Zeile", "danach", "Bild"}},
        {"text box of a Word 95 drawing object",
         R"({\rtf1 Vorher{\*\do\dobxcolumn\dptxbx{\dptxbxtext\pard Im Feld\par}\dpx0\dpy200}danach\par})",
         {"Vorher", "Im Feld", "danach"}},
    };
    // Each case reads into a new document, so no font table, code page or format can carry over
    // from the case before.
    for (const TextCase &c : cases) {
        QTextDocument document;
        read(document, c.rtf);
        EXPECT_EQ(blockTexts(document), c.blocks) << c.name;
    }
}

// Checks that text without \fs takes the base size from the options, and that a base size of 0
// sets no size at all.
TEST(RtfReader, usesTheBaseSizeForTextWithoutFontSize)
{
    QTextDocument document;
    // \fs counts half-points, so \fs40 is 20 pt whatever the base; only "klein" takes the base of
    // 9.
    read(document, R"({\rtf1 klein {\fs40 gross}})", 9);
    EXPECT_DOUBLE_EQ(formatOf(document, QStringLiteral("klein")).fontPointSize(), 9);
    EXPECT_DOUBLE_EQ(formatOf(document, QStringLiteral("gross")).fontPointSize(), 20);

    // The same document is read again; the check on "klein" passes only if this read replaced the
    // first one, because formatOf looks at the first match.
    read(document, R"({\rtf1 klein {\fs40 gross}})", 0);
    // With base 0 the text carries no FontPointSize property at all and is left to the document's
    // default font.
    EXPECT_FALSE(formatOf(document, QStringLiteral("klein")).hasProperty(QTextFormat::FontPointSize));
    EXPECT_DOUBLE_EQ(formatOf(document, QStringLiteral("gross")).fontPointSize(), 20);
}

// Checks paragraph indents and spacing in twips, and bullets written as \pntext plus \pn.
TEST(RtfReader, readsIndentsSpacingAndOldStyleBullets)
{
    QTextDocument document;
    read(document, R"({\rtf1{\fonttbl{\f1\fcharset2 Symbol;}})"
                   R"(\pard\li1440\ri720\fi-360\sb120\sa240\qj Einger\'fcckt\par)"
                   R"(\pard{\pntext\f1\'b7\tab}{\*\pn\pnlvlblt\pnf1{\pntxtb\'b7}}Punkt eins\par)"
                   R"({\pntext\f1\'b7\tab}{\*\pn\pnlvlblt\pnf1{\pntxtb\'b7}}Punkt zwei\par)"
                   R"(\pard Danach})");
    // Twips convert at 15 per unit: \li1440 is 96, \ri720 is 48, \fi-360 is -24 (a hanging first
    // line), \sb120 is 8 and \sa240 is 16.
    const QTextBlockFormat indented = blockOf(document, QStringLiteral("Eingerückt")).blockFormat();
    EXPECT_DOUBLE_EQ(indented.leftMargin(), 96);
    EXPECT_DOUBLE_EQ(indented.rightMargin(), 48);
    EXPECT_DOUBLE_EQ(indented.textIndent(), -24);
    EXPECT_DOUBLE_EQ(indented.topMargin(), 8);
    EXPECT_DOUBLE_EQ(indented.bottomMargin(), 16);
    // The two \pn bullet paragraphs form one disc list, and a \pard without \pn ends it.
    QTextList *list = blockOf(document, QStringLiteral("Punkt eins")).textList();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->format().style(), QTextListFormat::ListDisc);
    EXPECT_EQ(blockOf(document, QStringLiteral("Punkt zwei")).textList(), list);
    EXPECT_EQ(blockOf(document, QStringLiteral("Danach")).textList(), nullptr);
    // The \pntext bullet and tab stand in for the list's own marker and do not appear in the block
    // texts.
    EXPECT_EQ(blockTexts(document), QStringList({"Eingerückt", "Punkt eins", "Punkt zwei", "Danach"}));
}

// One broken-input case: whether readRtf must succeed and, if so, the words the document must
// hold.
struct BrokenCase {
    const char *name;
    QByteArray rtf;
    bool ok;
    QString words; // the document's words when ok, blank-separated
};

// Splits the plain text on runs of whitespace, drops empty pieces and joins them with one space.
// Paragraph breaks, tabs and line separators therefore all compare as a single blank.
QString wordsOf(const QTextDocument &document)
{
    return document.toPlainText()
        .split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts)
        .join(u' ');
}

// Concatenates piece times over; zero or a negative count gives an empty array.
QByteArray repeated(const QByteArray &piece, int times)
{
    QByteArray out;
    for (int i = 0; i < times; ++i)
        out += piece;
    return out;
}

// Checks that broken input either fails with an error and an empty document, or succeeds with the
// words shown.
TEST(RtfReader, givesADocumentOrAnErrorForBrokenInput)
{
    const std::vector<BrokenCase> cases = {
        {"empty input", "", false, {}},
        {"plain text", "Hallo Welt", false, {}},
        {"truncated after the header", "{\\rtf1\\ansi", true, ""},
        {"truncated in the text", "{\\rtf1 Hallo {\\b Welt", true, "Hallo Welt"},
        {"truncated in a control word", "{\\rtf1 Hallo\\pa", true, "Hallo"},
        {"truncated after a backslash", "{\\rtf1 Hallo\\", true, "Hallo"},
        {"truncated hex escape", "{\\rtf1 a\\'4", true, "a"},
        {"bad hex escape", "{\\rtf1 a\\'zzb\\'4xc}", true, "azzbxc"},
        {"too many closing braces", "{\\rtf1 A}}}}B", true, "A"},
        {"unbalanced opening braces", "{\\rtf1{{{{ A", true, "A"},
        {"huge font size", "{\\rtf1\\fs99999999999999 A}", true, "A"},
        {"huge unicode skip", "{\\rtf1\\uc99999 \\u65 abc}", true, "A"},
        {"binary data outside a picture", "{\\rtf1 a\\bin5 {}\\\\xb}", true, "ab"},
        {"binary length beyond the input", "{\\rtf1 a\\bin99999999 xyz", true, "axyz"},
        {"negative binary length", "{\\rtf1 a\\bin-5 b}", true, "ab"},
        {"picture with broken data", "{\\rtf1 a{\\pict\\pngblip 89504e47zz0d0a}b}", true, "ab"},
        {"picture with binary data", "{\\rtf1 a{\\pict\\pngblip\\bin4 \x89PNG}b}", true, "ab"},
        {"cells without a table definition", "{\\rtf1 x\\cell y\\cell\\row z}", true, "x y z"},
        {"row definition with absurd edges", "{\\rtf1\\trowd\\cellx-5\\cellx999999999 a\\cell b\\cell\\row}",
         true, "a b"},
        {"deep nesting", repeated("{", 100000) + "\\rtf1", false, {}},
        {"nul bytes", QByteArray("{\\rtf1 a\0b}", 11), true, "ab"},
        {"unicode skip running into a group end", "{\\rtf1\\uc4 \\u65{x}y}", true, "Axy"},
    };
    for (const BrokenCase &c : cases) {
        QTextDocument document;
        const engine::RtfReadResult result = engine::readRtf(c.rtf, document, {});
        EXPECT_EQ(result.ok, c.ok) << c.name;
        // errorText must be empty exactly when ok is true, so a success never carries an error and
        // a failure always explains itself.
        EXPECT_EQ(result.errorText.isEmpty(), c.ok) << c.name;
        if (c.ok)
            EXPECT_EQ(wordsOf(document), c.words) << c.name;
        else
            EXPECT_TRUE(document.isEmpty()) << c.name;
    }
}

// Content that is there but cannot be read is named (so that a report can
// say it is incomplete), and the text after it is read.
TEST(RtfReader, namesBrokenContentAndKeepsTheTextAfterIt)
{
    // One damage case. damage is the single message readRtf must report in RtfReadResult::damage,
    // or empty when nothing counts as damaged.
    const struct {
        const char *name;
        QByteArray rtf;
        QString damage; // empty: nothing broken
        QString words;
    } cases[] = {
        {"undecodable picture", "{\\rtf1 vorher{\\pict\\pngblip 89504e470d0a1a0a0000}nachher}",
         "ein Bild (\\pict) kann nicht gelesen werden und fehlt", "vorhernachher"},
        {"picture of no known kind", "{\\rtf1 vorher {\\pict 0102}nachher}",
         "ein Bild (\\pict) kann nicht gelesen werden und fehlt", "vorher nachher"},
        {"binary count beyond the end", "{\\rtf1 vorher \\bin999999999 Rest des Textes}",
         "\\bin999999999 zählt mehr Bytes, als die Datei noch enthält; die Angabe ist übergangen",
         "vorher Rest des Textes"},
        {"sound binary data", "{\\rtf1 vorher {\\*\\x\\bin3 abc}nachher}", "", "vorher nachher"},
    };
    for (const auto &c : cases) {
        // SCOPED_TRACE names the case on every failure inside this iteration, ASSERT_TRUE
        // included.
        SCOPED_TRACE(c.name);
        QTextDocument document;
        const engine::RtfReadResult result = engine::readRtf(c.rtf, document, {});
        // Damage never makes the read fail; ok stays true and the text after the damaged part is
        // kept.
        ASSERT_TRUE(result.ok);
        // An empty expected message stands for an empty list, so the check also fails if a message
        // is reported where none is wanted.
        EXPECT_EQ(result.damage, c.damage.isEmpty() ? QStringList() : QStringList{c.damage});
        EXPECT_EQ(wordsOf(document), c.words);
    }
}

// Checks that a row with too many cells is capped in columns without losing text, and that very
// deep group nesting after the header is read.
TEST(RtfReader, boundsWideRowsAndReadsAnyNestingDepth)
{
    QTextDocument document;
    // A row of 1000 cells with no \cellx edges; the table gets 64 columns.
    read(document, "{\\rtf1\\trowd " + repeated("x\\cell ", 1000) + "\\row}");
    QTextTable *table = document.find(QStringLiteral("x")).currentTable();
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->columns(), 64);
    // Each cell holds one "x", so 1000 of them in the plain text shows that the cells past the cap
    // kept their text.
    EXPECT_EQ(document.toPlainText().count(u'x'), 1000); // nothing lost: the rest lands in the last cell

    // Mail programs wrap every quoted reply in groups of their own; thousands
    // deep are read like any text, formats of the outer groups included.
    const int depth = 100000;
    // Three bold groups wrap 100000 plain groups around "tief"; after all 100000 and then three
    // more closing braces, " flach" lies outside the bold.
    read(document, "{\\rtf1 " + repeated("{\\b ", 3) + repeated("{", depth) + "tief" + repeated("}", depth) +
                       "}}} flach}");
    // The document held the table first, so this exact text also shows that the second read
    // replaced it.
    EXPECT_EQ(document.toPlainText(), QStringLiteral("tief flach"));
    EXPECT_EQ(formatOf(document, QStringLiteral("tief")).fontWeight(), QFont::Bold);
    EXPECT_NE(formatOf(document, QStringLiteral("flach")).fontWeight(), QFont::Bold);
}

// Word writes a note's mark as {\super\chftn} in the text, followed by the
// note itself with the mark again; \ftnalt makes it an endnote, numbered
// i, ii, ... under \aftnnrlc. The notes follow the text, each once, with
// the numbers of the source, and the marks stay where they were.
TEST(RtfReader, printsFootnotesAndEndnotesAfterTheTextNumberedAsInTheSource)
{
    // The marks in the text are numbered 1, 2 for footnotes and i, ii for endnotes, and notes
    // follow the body with footnotes first.
    QTextDocument document;
    read(document, "{\\rtf1\\ansi\\aftnnrlc "
                   "Erster{\\super\\chftn}{\\footnote\\pard\\plain{\\super\\chftn} Quelle eins.} Satz."
                   "\\par Zweiter{\\super\\chftn}{\\footnote\\ftnalt\\pard{\\super\\chftn} Anhang A.}"
                   " und dritter{\\super\\chftn}{\\footnote\\pard{\\super\\chftn} Quelle zwei.\\par Mehr.}"
                   " Satz{\\super\\chftn}{\\footnote\\ftnalt\\pard{\\super\\chftn} Anhang B.}.\\par}");
    // The \par inside the second footnote becomes a line separator, so each note stays a single
    // block after the text.
    EXPECT_EQ(blockTexts(document),
              QStringList({"Erster1 Satz.", "Zweiteri und dritter2 Satzii.", "1 Quelle eins.",
                           "2 Quelle zwei.\u2028Mehr.", "i Anhang A.", "ii Anhang B."}));
    // formatOf reads the "E", which must keep normal alignment although the number follows it.
    EXPECT_EQ(formatOf(document, QStringLiteral("Erster1")).verticalAlignment(), QTextCharFormat::AlignNormal);
    QTextCursor mark = document.find(QStringLiteral("Erster"));
    // find leaves the cursor at the end of "Erster"; one more puts it after the mark "1", whose
    // format must be superscript.
    mark.setPosition(mark.position() + 1);
    EXPECT_EQ(mark.charFormat().verticalAlignment(), QTextCharFormat::AlignSuperScript);
}

// Word writes equations and clip art as WMF (or EMF) without a PNG beside
// them; a framed note of the picture's size stands in their place. Where
// \shppict carries a PNG, the metafile in \nonshppict is not used.
TEST(RtfReader, showsANoteWhereAMetafileCannotBeDrawn)
{
    // Checks that a metafile with no PNG beside it becomes an image-format object at its goal
    // size, and that a PNG in \shppict wins over the \nonshppict metafile.
    QTextDocument document;
    // The WMF has goal sizes and the EMF has none; both must still produce an object in the text.
    read(document, "{\\rtf1 a{\\pict\\wmetafile8\\picw2000\\pich1000\\picwgoal2835\\pichgoal1417 010009000003}b"
                   "{\\pict\\emfblip 0100}c}");
    // Matching the object character followed by "b" makes formatOf read the object that stands for
    // the WMF.
    const QTextCharFormat wmf = formatOf(document, QString(QChar::ObjectReplacementCharacter) + u'b');
    ASSERT_TRUE(wmf.isImageFormat());
    // 2835 / 15 = 189 and 1417 / 15 is about 94.47, hence the tolerance of half a unit.
    EXPECT_NEAR(wmf.toImageFormat().width(), 2835 / 15.0, 0.5);
    EXPECT_NEAR(wmf.toImageFormat().height(), 1417 / 15.0, 0.5);
    EXPECT_EQ(engine::rtf::metafileNote("WMF"), QStringLiteral("Grafik nicht darstellbar (WMF)"));
    EXPECT_TRUE(formatOf(document, QString(QChar::ObjectReplacementCharacter) + u'c').isImageFormat());

    const QByteArray png = enginetest::solidPng(QSize(2, 2), Qt::red);
    // The same document is read again, now with a PNG in \shppict and a WMF in \nonshppict.
    read(document, "{\\rtf1 x{\\*\\shppict{\\pict\\pngblip " + png.toHex() +
                       "}}{\\nonshppict{\\pict\\wmetafile8 0100}}y}");
    // One object character between x and y: the PNG is shown and the metafile is dropped.
    EXPECT_EQ(document.toPlainText(), QStringLiteral("x\uFFFCy"));
}

// A metafile is named as a format that is not supported, not as a picture
// that cannot be read, whatever frame the writer gave it: the note is
// drawn at a bounded resolution, so even a frame of metres gets one.
TEST(RtfReader, namesMetafilesAsUnsupportedWhateverTheirFrame)
{
    // One case: the picture kinds readRtf must list as unsupported, and how many objects must
    // appear in the text.
    const struct {
        const char *name;
        QByteArray rtf;
        QStringList unsupported;
        int pictures; // shown, each as a picture or as the note in its place
    } cases[] = {
        {"WMF and EMF",
         "{\\rtf1 a{\\pict\\wmetafile8\\picwgoal2835\\pichgoal1417 0100}b{\\pict\\emfblip 0100}c"
         "{\\pict\\wmetafile8 0100}}",
         {"WMF", "EMF"},
         3},
        {"a frame of metres",
         "{\\rtf1 a{\\pict\\wmetafile8\\picwgoal32767\\pichgoal32767\\picscalex1000\\picscaley1000 0100}b}",
         {"WMF"},
         1},
        {"Mac picture", "{\\rtf1 a{\\pict\\macpict 0100}b}", {"PICT"}, 1},
        {"PNG beside it",
         "{\\rtf1 x{\\*\\shppict{\\pict\\pngblip " + enginetest::solidPng(QSize(2, 2), Qt::red).toHex() +
             "}}{\\nonshppict{\\pict\\wmetafile8 0100}}y}",
         {},
         1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QTextDocument document;
        // Called with default options, so this also covers readRtf's default argument.
        const engine::RtfReadResult result = engine::readRtf(c.rtf, document);
        ASSERT_TRUE(result.ok);
        // Three metafiles give {"WMF", "EMF"}, so each kind is listed once, in the order first
        // met.
        EXPECT_EQ(result.unsupportedPictures, c.unsupported);
        // A metafile is never damage; any damage message is printed on failure to show what was
        // reported.
        EXPECT_TRUE(result.damage.isEmpty()) << result.damage.join("; ").toStdString();
        // The frame of metres is 32767 / 15 * 10, about 21845 units on each side, and it must
        // still give its one object.
        EXPECT_EQ(document.toPlainText().count(QChar::ObjectReplacementCharacter), c.pictures);
    }
}

// Word's outline numbering: \listtext carries the number the source shows
// ("2.1."), which a Qt list cannot count; it is printed as written, and the
// items of that list after it too, so that "2." follows "1.1." alike.
TEST(RtfReader, printsMultiLevelListNumbersAsTheSourceDefinesThem)
{
    // Checks that multi-level numbers from \listtext are printed as written once they cannot be
    // counted by a Qt list, and that such items keep their indents.
    QTextDocument document;
    read(document, "{\\rtf1\\ansi"
                   "\\pard\\ls1\\ilvl0\\fi-360\\li360\\tx360{\\listtext 1.\\tab}Dach\\par"
                   "\\pard\\ls1\\ilvl1\\fi-360\\li720\\tx720{\\listtext 1.1.\\tab}D\\'e4mmung\\par"
                   "\\pard\\ls1\\ilvl2\\fi-360\\li1080\\tx1080{\\listtext 1.1.1.\\tab}Zwischensparren\\par"
                   "\\pard\\ls1\\ilvl0\\fi-360\\li360\\tx360{\\listtext 2.\\tab}Fenster\\par"
                   "\\pard\\ls1\\ilvl1\\fi-360\\li720\\tx720{\\listtext 2.1.\\tab}Verglasung\\par"
                   "\\pard\\ls2{\\listtext \\'b7\\tab}Punkt\\par}");
    // "Dach" keeps no number text, because its Qt list draws "1.". From "1.1." on, every item of
    // list 1 carries its \listtext and a tab, "2." and "Fenster" included.
    EXPECT_EQ(blockTexts(document), QStringList({"Dach", "1.1.\tDämmung", "1.1.1.\tZwischensparren", "2.\tFenster",
                                                 "2.1.\tVerglasung", "Punkt"}));
    EXPECT_NE(blockOf(document, QStringLiteral("Dach")).textList(), nullptr);
    // Items printed with their own numbers leave the Qt list, so its count cannot clash with the
    // text.
    EXPECT_EQ(blockOf(document, QStringLiteral("Verglasung")).textList(), nullptr);
    // \li720 still gives 720 / 15 = 48 units of indent without the list.
    EXPECT_NEAR(blockOf(document, QStringLiteral("Verglasung")).blockFormat().leftMargin(), 720 / 15.0, 0.01);
    // \ls2 is a separate list and stays a Qt list.
    EXPECT_NE(blockOf(document, QStringLiteral("Punkt")).textList(), nullptr);
}

namespace {

// The table the text stands in, and whether that table stands in a cell.
bool inNestedTable(const QTextDocument &document, const QString &text)
{
    // The table holding the first match of text; true only when that table's parent frame is
    // itself a table.
    const QTextTable *table = document.find(text).currentTable();
    return table && qobject_cast<QTextTable *>(table->parentFrame()) != nullptr;
}

// Counts tables that are children of the root frame's child frames. Only the second level is
// searched, so a table three levels deep would not be counted.
int nestedTableCount(const QTextDocument &document)
{
    int count = 0;
    for (QTextFrame *outer : document.rootFrame()->childFrames()) {
        for (QTextFrame *inner : outer->childFrames())
            count += qobject_cast<QTextTable *>(inner) != nullptr;
    }
    return count;
}

} // namespace

// Tables inside table cells as programs write them: Word puts \itap2 on the
// inner paragraphs, ends inner cells with \nestcell and gives each inner
// row's definition after its cells in {\*\nesttableprops ... \nestrow},
// followed by {\nonesttables\par} for readers without nested tables;
// LibreOffice does the same with its own formatting (nested.rtf, from
// sources/nested.html); generators leave out the properties, the last
// \nestrow, or write the inner definition inline. Each inner table keeps
// all its text as a table inside its cell, in order with the text around it.
TEST(RtfReader, readsTablesInsideTableCellsAsNestedTables)
{
    // One nested-table case: the markers that must lie inside an inner table and how many inner
    // tables the document must hold.
    struct Case {
        const char *name;
        QByteArray rtf;
        QStringList inner; // markers that stand in an inner table
        int nestedTables;
    };
    // The outer row has two cells, with right edges at 4500 and 9000 twips.
    const QByteArray outerRow = "\\trowd\\trgaph108\\trleft-108\\cellx4500\\cellx9000";
    // The inner row definition ends with \nestrow, and \nonesttables follows it as the fallback
    // paragraph.
    const QByteArray innerProps = "{\\*\\nesttableprops\\trowd\\trgaph108\\trleft0\\cellx2000\\cellx4000\\nestrow}"
                                  "{\\nonesttables\\par}";
    // Builds a document with Z1Z before the table, the given first cell, Z9Z in the second cell,
    // the outer row definition after its cells, and Z10Z after the table.
    const auto rtfOf = [&](const QByteArray &firstCell) {
        return "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}\\f0\\fs20 Z1Z vorher\\par " + outerRow + firstCell +
               "\\cell\\pard\\intbl Z9Z rechts\\cell\\pard\\intbl{" + outerRow + "\\row}\\pard Z10Z danach\\par}";
    };
    // The markers that lie in the inner table when it has two rows of two cells.
    const QStringList four = {"Z3Z", "Z4Z", "Z5Z", "Z6Z"};
    const std::vector<Case> cases = {
        {"Word: two inner rows with their properties after the cells",
         rtfOf("\\pard\\intbl Z2Z links\\par\\pard\\intbl\\itap2 Z3Z a\\nestcell Z4Z b\\nestcell" + innerProps +
               "\\pard\\intbl\\itap2 Z5Z c\\nestcell Z6Z d\\nestcell" + innerProps +
               "\\pard\\intbl Z7Z Z8Z nach innen"),
         four, 1},
        {"inner table at the start of its cell",
         rtfOf("\\pard\\intbl\\itap2 Z2Z a\\nestcell Z3Z b\\nestcell" + innerProps +
               "\\pard\\intbl\\itap2 Z4Z c\\nestcell Z5Z d\\nestcell Z6Z e\\nestcell" + innerProps +
               "\\pard\\intbl Z7Z Z8Z"),
         {"Z2Z", "Z3Z", "Z4Z", "Z5Z", "Z6Z"}, 1},
        {"two inner tables in one cell",
         rtfOf("\\pard\\intbl Z2Z\\par\\pard\\intbl\\itap2 Z3Z\\nestcell Z4Z\\nestcell" + innerProps +
               "\\pard\\intbl Z5Z zwischen\\par\\pard\\intbl\\itap2 Z6Z\\nestcell Z7Z\\nestcell" + innerProps +
               "\\pard\\intbl Z8Z"),
         {"Z3Z", "Z4Z", "Z6Z", "Z7Z"}, 2},
        {"\\itap without \\nesttableprops",
         rtfOf("\\pard\\intbl Z2Z\\par\\pard\\intbl\\itap2 Z3Z\\nestcell Z4Z\\nestcell\\nestrow"
               "\\pard\\intbl\\itap2 Z5Z\\nestcell Z6Z\\nestcell\\nestrow\\pard\\intbl Z7Z Z8Z"),
         four, 1},
        {"last \\nestrow missing",
         rtfOf("\\pard\\intbl Z2Z\\par\\pard\\intbl\\itap2 Z3Z\\nestcell Z4Z\\nestcell" + innerProps +
               "\\pard\\intbl\\itap2 Z5Z\\nestcell Z6Z\\nestcell\\pard\\intbl Z7Z Z8Z"),
         four, 1},
        {"inner row definitions inline, on the page beyond the outer cell",
         rtfOf("\\pard\\intbl Z2Z\\par\\pard\\intbl\\itap2\\trowd\\trleft5000\\cellx9000\\cellx15000 Z3Z\\nestcell "
               "Z4Z\\nestcell\\nestrow\\pard\\intbl\\itap2 Z5Z\\nestcell Z6Z\\nestcell\\nestrow"
               "\\pard\\intbl Z7Z Z8Z"),
         four, 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QTextDocument document;
        read(document, c.rtf);
        // Z1Z to Z10Z in order: every marker must survive the nesting and keep its place.
        QStringList all;
        for (int i = 1; i <= 10; ++i)
            all << QStringLiteral("Z%1Z").arg(i);
        EXPECT_EQ(rtftest::markersOf(document.toPlainText()), all);
        for (const QString &marker : all)
            EXPECT_EQ(inNestedTable(document, marker), c.inner.contains(marker)) << marker.toStdString();
        EXPECT_EQ(nestedTableCount(document), c.nestedTables);
        // The outer table is kept as a table: Z9Z lies in one and Z10Z does not.
        EXPECT_NE(document.find(QStringLiteral("Z9Z")).currentTable(), nullptr);
        EXPECT_EQ(document.find(QStringLiteral("Z10Z")).currentTable(), nullptr);
    }

    // The fixture holds eleven markers, and Z3Z to Z8Z sit in its one inner table.
    QTextDocument document;
    readFixture(document, QStringLiteral("nested.rtf"));
    QStringList all;
    for (int i = 1; i <= 11; ++i)
        all << QStringLiteral("Z%1Z").arg(i);
    EXPECT_EQ(rtftest::markersOf(document.toPlainText()), all);
    for (const QString &marker : all)
        EXPECT_EQ(inNestedTable(document, marker), marker.mid(1, marker.size() - 2).toInt() >= 3 &&
                                                       marker.mid(1, marker.size() - 2).toInt() <= 8)
            << marker.toStdString();
    EXPECT_EQ(nestedTableCount(document), 1);
}

// A text box anchored in a table cell of a row defined after its cells,
// its own paragraphs reset with \pard (no \intbl): its text stays in that
// cell, and the row keeps its cells.
TEST(RtfReader, keepsATextBoxInTheCellItIsAnchoredIn)
{
    // The box's paragraph uses \pard without \intbl, and the row is defined only after both cells.
    QTextDocument document;
    read(document, R"({\rtf1\pard\intbl Links{\shp{\*\shpinst{\sp{\sn shapeType}{\sv 202}})"
                   R"({\shptxt\pard\plain Im Feld\par}}{\shprslt Im Feld}}\cell Rechts\cell)"
                   R"(\trowd\cellx3000\cellx6000\row\pard Danach\par})");
    // Finding the box text in a table shows it stayed in the cell it is anchored in.
    QTextTable *table = document.find(QStringLiteral("Im Feld")).currentTable();
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->rows(), 1);
    EXPECT_EQ(table->columns(), 2);
    EXPECT_EQ(document.find(QStringLiteral("Rechts")).currentTable(), table);
    // Only the \shptxt text is kept; the \shprslt copy of it is not added a second time.
    EXPECT_EQ(document.toPlainText().count(QStringLiteral("Im Feld")), 1);
    EXPECT_EQ(document.find(QStringLiteral("Danach")).currentTable(), nullptr);
}

// A heading given by its paragraph style alone (as most writers mark
// them) is a heading of its level: by the style's \outlinelevel, else by
// its built-in name in English or German. Character styles, other styles
// and an explicit \outlinelevel in the text are no headings by name.
TEST(RtfReader, readsHeadingsGivenByTheirParagraphStyle)
{
    // \outlinelevel0 on style 1 gives level 1, as levels count from 0. Names give 2, 3 and 4,
    // where "Heading" without a number gives 0. \cs5 is a character style, so \s5 in the text is
    // no heading. \outlinelevel4 in the text gives 5 and overrides the name of style 2.
    const QByteArray rtf =
        R"({\rtf1\ansi{\stylesheet{\s0 Normal;}{\s1\sbasedon0\outlinelevel0\fs32 Titel;})"
        R"({\s2\sbasedon0 heading 2;}{\s3 \'dcberschrift 3;}{\s4 Heading;}{\*\cs5 heading 1;})"
        R"({\s6\ilvl2 Heading 4})"
        R"(}\pard\s1 Erster\par\pard\s2 Zweiter\par\pard\s3 Dritter\par\pard\s4 Kein Titel\par)"
        R"(\pard\s5 Zeichenformat\par\pard\s6 Vierter\par\pard\s2\outlinelevel4 Fuenfter\par)"
        R"(\pard\s0 Text\par\pard Ohne Format\par})";
    QTextDocument document;
    read(document, rtf);
    const std::vector<std::pair<const char *, int>> expected = {
        {"Erster", 1},  {"Zweiter", 2},  {"Dritter", 3}, {"Kein Titel", 0}, {"Zeichenformat", 0},
        {"Vierter", 4}, {"Fuenfter", 5}, {"Text", 0},    {"Ohne Format", 0}};
    for (const auto &[text, level] : expected)
        EXPECT_EQ(blockOf(document, QString::fromUtf8(text)).blockFormat().headingLevel(), level) << text;
    // Nine paragraphs give nine blocks, so no style name from the stylesheet leaks into the text.
    EXPECT_EQ(blockTexts(document).size(), qsizetype(expected.size())) << "no style name in the text";
}

// Word keeps a picture's alternative text as its wzDescription property;
// it becomes the image's alternative text. The properties of drawing
// shapes stay out of the text.
TEST(RtfReader, readsThePictureDescriptionAsAlternativeText)
{
    // Two copies of one PNG: the first in \shppict with \picprop, the second a bare \pict with no
    // description.
    const QByteArray png = enginetest::solidPng(QSize(4, 2), Qt::red);
    const QByteArray rtf =
        R"({\rtf1\ansi Vor{\*\shppict{\pict{\*\picprop\shplid1025{\sp{\sn shapeType}{\sv 75}})"
        R"({\sp{\sn wzDescription}{\sv Fassade mit D\'e4mmung}}{\sp{\sn wzName}{\sv Grafik 1}}}\pngblip )" +
        png.toHex() + R"(}}{\pict\pngblip )" + png.toHex() +
        R"(}nach{\shp{\*\shpinst{\sp{\sn wzDescription}{\sv Form}}}}\par})";
    QTextDocument document;
    read(document, rtf);
    QStringList alts;
    // All content lies in the first block, so only its fragments are walked for images.
    for (auto it = document.begin().begin(); !it.atEnd(); ++it)
        if (it.fragment().charFormat().isImageFormat())
            alts << it.fragment().charFormat().property(QTextFormat::ImageAltText).toString();
    // The description becomes the first image's alt text; the second image has none, so its alt
    // text is an empty string.
    EXPECT_EQ(alts, QStringList({QStringLiteral("Fassade mit Dämmung"), QString()}));
    // The shape's own wzDescription "Form" must not enter the text.
    EXPECT_EQ(document.toPlainText().remove(QChar::ObjectReplacementCharacter), QStringLiteral("Vornach"));
}

// A text of thousands of fonts, each used once: every word keeps its own
// font through the copy the layout makes of the document. (What this costs
// as the count grows is measured by bench/manyfonts: it stays level per font.)
TEST(RtfReader, keepsEachOfThousandsOfFontsThroughACopy)
{
    // Each font is used for one word, so a font lost or mixed up on copy shows as a wrong family
    // on that word.
    constexpr int kFonts = 3000;
    QByteArray table = "{\\fonttbl";
    QByteArray body;
    for (int i = 0; i < kFonts; ++i) {
        const QByteArray n = QByteArray::number(i);
        // The table gives font i the family "Schrift i", and the body switches to \fi before
        // "Worti".
        table += "{\\f" + n + " Schrift " + n + ";}";
        body += "\\f" + n + " Wort" + n + ' ';
    }
    QTextDocument document;
    read(document, "{\\rtf1\\ansi" + table + "}" + body + "\\par}");
    // clone gives a deep copy owned here, which is freed when the test ends.
    const std::unique_ptr<QTextDocument> copy(document.clone());
    // The first, second, middle and last fonts are sampled, so errors at either end of the table
    // are caught.
    for (int i : {0, 1, 1499, kFonts - 1}) {
        SCOPED_TRACE(i);
        // The trailing space keeps "Wort1 " from matching inside "Wort1499".
        const QString word = QStringLiteral("Wort%1 ").arg(i);
        const QTextDocument *const documents[] = {&document, copy.get()};
        for (const QTextDocument *d : documents) {
            const QTextCursor found = d->find(word);
            ASSERT_FALSE(found.isNull());
            // The found cursor sits after the space following the word; that space is still in
            // font i, so its family must be "Schrift i" in both documents.
            EXPECT_EQ(found.charFormat().fontFamilies().toStringList().value(0), QStringLiteral("Schrift %1").arg(i));
        }
    }
}
