/*
 * Checks that RTF and DOCX export let text flow on when a word processor lays it out differently.
 * Each test builds a PreparedDocument by hand, either from slices of one QTextDocument cut at page
 * breaks or from wordtest bands and items. It then checks the exported RTF bytes directly, or
 * reads them back with readRtf, or has LibreOffice lay the file out as PDF and inspects the words
 * and pages found there. The helpers here slice documents into items, split RTF into paragraphs,
 * simulate an edit to the RTF, and write and convert files inside a test's temporary directory.
 */
#include "engine/docx/docxexport.h"
#include "engine/prepareddocument.h"
#include "engine/rtf/rtfexport.h"
#include "engine/rtf/rtfreader.h"
#include "engine/units.h"
#include "enginetestsupport.h"
#include "rtftestsupport.h"
#include "support/hosttools.h"
#include "support/testsupport.h"
#include "wordtestsupport.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <gtest/gtest.h>

#include <algorithm>

// A word processor lays text out with its own metrics and may need a line
// more or less per page than we did. Text that flows over pages must flow
// on in its RTF, or a line pushed over leaves a page of its own.
namespace {

using engine::PreparedDocument;
using engine::PreparedItem;
using engine::PreparedPage;

// Builds one block per line, each holding word followed by its 1-based number, so ("Eins", 3)
// gives the paragraphs Eins1, Eins2 and Eins3 in 10 pt Arial; slice addresses lines by these
// numbers.
std::shared_ptr<QTextDocument> linesDocument(const QString &word, int count)
{
    auto document = std::make_shared<QTextDocument>();
    document->setDefaultFont(QFont(QStringLiteral("Arial"), 10));
    QTextCursor cursor(document.get());
    for (int line = 1; line <= count; ++line) {
        // An empty document already has one block, so a new block is opened only from the second
        // line on; otherwise the text would start with an empty paragraph.
        if (line > 1)
            cursor.insertBlock();
        cursor.insertText(word + QString::number(line));
    }
    return document;
}

// An item that shows lines fromLine to toLine (1-based, both included) of a shared document, 10 mm
// from the top. For example, slice(doc, 76, 100) starts at block 75's position and, when the
// document has 100 lines, ends at -1.
PreparedItem slice(const std::shared_ptr<QTextDocument> &document, int fromLine, int toLine, qreal left,
                   qreal width, int bandRow)
{
    PreparedItem item;
    item.rect = QRectF(left, engine::mmToUnits(10), width, 900);
    item.bandRow = bandRow;
    item.text.document = document;
    // findBlockByNumber counts from 0, so line n is block n - 1.
    item.text.fromPosition = document->findBlockByNumber(fromLine - 1).position();
    // Block number toLine is the line after the last one shown, and its position ends the slice.
    // Past the last block that block is invalid, so -1 stands for "to the end".
    const QTextBlock end = document->findBlockByNumber(toLine);
    item.text.toPosition = end.isValid() ? end.position() : -1;
    return item;
}

// The paragraphs of an RTF body, each from its \pard to its \par.
QList<QByteArray> rtfParagraphs(const QByteArray &rtf)
{
    // Each entry runs from a \pard up to, but not including, the next \par followed by CRLF. Text
    // before the first \pard is skipped, and scanning stops at a \pard with no such \par after it.
    QList<QByteArray> paragraphs;
    for (qsizetype at = rtf.indexOf("\\pard"); at >= 0;) {
        const qsizetype end = rtf.indexOf("\\par\r\n", at);
        if (end < 0)
            break;
        paragraphs << rtf.mid(at, end - at);
        at = rtf.indexOf("\\pard", end);
    }
    return paragraphs;
}

// A consultant's edit in the RTF: a paragraph of text before the one that holds marker.
void insertParagraphBefore(QByteArray &rtf, const QByteArray &marker, const QString &text)
{
    // The paragraph holding marker starts at the last \pard before the marker. Its ASSERT only
    // returns from this helper, and the calling test runs on.
    const qsizetype at = rtf.lastIndexOf("\\pard", rtf.indexOf(marker));
    ASSERT_GE(at, 0) << marker.constData();
    // The new paragraph starts with \pard\plain, so it takes none of the following paragraph's
    // properties. Its text must already be Latin-1 RTF, with escapes such as \'e4 for special
    // letters.
    rtf.insert(at, "\\pard\\plain\\f0\\fs20 " + text.toLatin1() + "\\par\r\n");
}

// Returns path so that a call can be nested in the conversion. A failed open is recorded but the
// path is still returned.
QString writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    return path;
}

// The output folder is created first, because the converter writes there. The PDF's path comes
// back, or an empty string with the converter's error recorded; callers then assert that it is not
// empty.
QString laidOutByLibreOffice(const QString &source, const QString &outDir)
{
    QDir().mkpath(outDir);
    QString error;
    const QString pdf = rtftest::convertWithLibreOffice(source, QStringLiteral("pdf"), outDir, &error);
    EXPECT_FALSE(pdf.isEmpty()) << error.toStdString();
    return pdf;
}

} // namespace

TEST(RtfExportFlow, textFlowingOverPagesLeavesNoPageWithAFewLinesInTheWordProcessor)
{
    const qreal margin = engine::mmToUnits(10);
    // Our pages held 75 lines of 10 pt; a word processor fits about 68.
    const auto single = linesDocument(QStringLiteral("Eins"), 100);
    const auto left = linesDocument(QStringLiteral("Links"), 100);
    const auto right = linesDocument(QStringLiteral("Rechts"), 3);
    PreparedDocument document;
    PreparedPage page;
    page.items = {slice(single, 1, 75, margin, 700, 0)};
    document.pages.push_back(page);
    page.items = {slice(single, 76, 100, margin, 700, 0)};
    document.pages.push_back(page);
    // Side by side: a long column beside a short one, continued alone.
    page.items = {slice(left, 1, 75, margin, 340, 1), slice(right, 1, 3, margin + 360, 340, 1)};
    document.pages.push_back(page);
    page.items = {slice(left, 76, 100, margin, 340, 1)};
    document.pages.push_back(page);

    QTemporaryDir dir;
    const QString rtf = dir.filePath(QStringLiteral("fluss.rtf"));
    QString error;
    {
        const engine::ExportResult written = engine::exportRtf(document, rtf);
        ASSERT_TRUE(written.ok) << written.errorMessage.toStdString();
    }
    const QString pdf = rtftest::convertWithLibreOffice(rtf, QStringLiteral("pdf"), dir.path(), &error);
    ASSERT_FALSE(pdf.isEmpty()) << error.toStdString();
    // pdftotext separates pages by form feeds. SkipEmptyParts drops the empty piece after the last
    // one.
    const QStringList pages = enginetest::runTool(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")})
                                  .split(u'\f', Qt::SkipEmptyParts);
    EXPECT_EQ(pages.size(), 4);
    // At least 20 words on every page: a page holding only the few lines that were pushed over
    // would fail here.
    for (int i = 0; i < pages.size(); ++i)
        EXPECT_GE(rtftest::wordsOf(pages[i]).size(), 20)
            << "page " << i + 1 << ": " << pages[i].toStdString();
    // A page that begins with new content still begins a page.
    ASSERT_GE(pages.size(), 3);
    // Page 3 must begin the side-by-side text, so the overflow from page 2 does not pull Links1
    // forward onto it.
    EXPECT_TRUE(rtftest::wordsOf(pages[2]).contains(QStringLiteral("Links1")));
    EXPECT_FALSE(rtftest::wordsOf(pages[1]).contains(QStringLiteral("Links1")));
}

TEST(RtfExportFlow, aParagraphCutByThePageBreakStaysOneParagraph)
{
    auto memo = std::make_shared<QTextDocument>();
    memo->setPlainText(
        QStringLiteral("Erster Absatz.\nDer zweite Absatz wird vom Seitenumbruch geteilt.\nDritter."));
    // Position of the cut, inside the second of the three paragraphs.
    const int cut = memo->find(QStringLiteral("Seitenumbruch")).selectionStart();
    PreparedDocument document;
    PreparedPage page;
    PreparedItem item;
    item.rect = QRectF(40, 40, 600, 900);
    item.text.document = memo;
    // The first page's item ends at the cut and the second page's item starts there, so the
    // paragraph is split across two items.
    item.text.toPosition = cut;
    page.items = {item};
    document.pages.push_back(page);
    item.text.fromPosition = cut;
    item.text.toPosition = -1;
    page.items = {item};
    document.pages.push_back(page);

    QTextDocument back;
    ASSERT_TRUE(engine::readRtf(engine::rtfFromPreparedDocument(document), back).ok);
    // The same plain text means no paragraph break was written at the cut: three paragraphs come
    // back, not four.
    EXPECT_EQ(back.toPlainText(), memo->toPlainText());
}

// The index is one paragraph per entry: the caption, a right tab with a dot
// leader and the page number as a PAGEREF field. LibreOffice sets every
// number on its entry's line, also after a caption has grown to three lines
// and a paragraph was added on the index's second page.
TEST(RtfExportFlow, indexNumbersStayOnTheirEntriesAlsoAfterEditing)
{
    const int count = 40;
    QByteArray rtf = engine::rtfFromPreparedDocument(wordtest::indexedDocument(count));
    int entries = 0;
    // Only paragraphs with a PAGEREF are index entries. They are counted in order, so the nth must
    // carry caption ZnZ and point to _Eintragn.
    for (const QByteArray &paragraph : rtfParagraphs(rtf)) {
        if (!paragraph.contains("PAGEREF"))
            continue;
        ++entries;
        EXPECT_EQ(paragraph.count("PAGEREF"), 1) << paragraph.constData();
        EXPECT_TRUE(paragraph.contains("\\tqr\\tldot\\tx")) << paragraph.constData();
        // The space after the number in the pattern stops _Eintrag1 from matching inside
        // _Eintrag10.
        EXPECT_TRUE(QRegularExpression(QStringLiteral("Z%1Z.*\\\\tab.*PAGEREF _Eintrag%1 ").arg(entries))
                        .match(QString::fromLatin1(paragraph))
                        .hasMatch())
            << paragraph.constData();
    }
    EXPECT_EQ(entries, count);

    QTemporaryDir dir;
    const QString pdf =
        laidOutByLibreOffice(writeFile(dir.filePath(QStringLiteral("index.rtf")), rtf), dir.filePath("lo"));
    ASSERT_FALSE(pdf.isEmpty());
    wordtest::expectNumbersOnTheirEntries(wordtest::pdfWords(pdf), count);

    const QByteArray caption = "Z5Z mit Namen";
    ASSERT_TRUE(rtf.contains(caption));
    // Entry 5's caption becomes the helper's three-line caption minus its first space-separated
    // word.
    rtf.replace(caption, wordtest::threeLineCaption(5).section(u' ', 1, -1).toLatin1());
    // Entry 35 stands on the index's second page, so the new paragraph lands there before it.
    insertParagraphBefore(rtf, "Z35Z", QStringLiteral("Ein neuer Absatz auf der zweiten Seite."));
    const QString edited = laidOutByLibreOffice(
        writeFile(dir.filePath(QStringLiteral("bearbeitet.rtf")), rtf), dir.filePath("lo2"));
    ASSERT_FALSE(edited.isEmpty());
    const std::vector<wordtest::Word> words = wordtest::pdfWords(edited);
    wordtest::expectNumbersOnTheirEntries(words, count);
    EXPECT_GE(wordtest::captionLines(words, 5), 3);
    const auto added = std::find_if(words.begin(), words.end(), [](const wordtest::Word &w) {
        return w.text == QStringLiteral("Absatz");
    });
    ASSERT_NE(added, words.end());
    EXPECT_EQ(added->page, 2) << "the added paragraph stands on the index's second page";
}

// The title page is a section of its own without a footer; the pages after
// it show theirs, with the page counters as fields.
TEST(RtfExportFlow, titlePageHasNoFooterThePagesAfterItTheirs)
{
    using engine::PreparedItem;
    // The text is only a sample of the footer. The counter template's placeholders are expected in
    // the RTF as the PAGE and NUMPAGES fields.
    PreparedItem counter = wordtest::textItem(QStringLiteral("Seite 2 von 3"), QRectF(0, 0, 661, 16));
    counter.text.counterTemplate = QStringLiteral("Seite [PAGE#] von [TOTALPAGES#]");
    // Both content bands share this one footer object, and it must be written only once.
    const auto footer = std::make_shared<const std::vector<PreparedItem>>(std::vector<PreparedItem>{counter});
    engine::PreparedDocument document;
    document.bands.push_back(wordtest::band(
        {wordtest::textItem(QStringLiteral("Titelseite T0T"), QRectF(0, 0, 661, 16))}, 20, 0, true));
    for (int page = 1; page <= 2; ++page) {
        engine::PreparedBand band = wordtest::band(
            {wordtest::textItem(QStringLiteral("Inhalt C%1C").arg(page), QRectF(0, 0, 661, 16))}, 20, page,
            true);
        band.footer = footer;
        document.bands.push_back(std::move(band));
    }
    const QByteArray rtf = engine::rtfFromPreparedDocument(document);
    // The first \sect\sectd ends the title page's section, so nothing before it may hold a footer.
    const qsizetype firstSection = rtf.indexOf("\\sect\\sectd");
    ASSERT_GT(firstSection, 0);
    EXPECT_FALSE(rtf.left(firstSection).contains("{\\footer")) << "the title page's own section has none";
    EXPECT_EQ(rtf.count("{\\footer "), 1) << "one footer for the pages after the title page";
    EXPECT_TRUE(rtf.contains("{\\field{\\*\\fldinst PAGE }"));
    EXPECT_TRUE(rtf.contains("{\\field{\\*\\fldinst NUMPAGES }"));

    QTemporaryDir dir;
    const QString rtfPath = writeFile(dir.filePath(QStringLiteral("titel.rtf")), rtf);
    const QString docxPath = dir.filePath(QStringLiteral("titel.docx"));
    ASSERT_TRUE(engine::exportDocx(document, docxPath).ok);
    // Both formats go through LibreOffice. Each gets an output folder named after its suffix, so
    // the two PDFs stay apart.
    for (const QString &source : {rtfPath, docxPath}) {
        SCOPED_TRACE(source.toStdString());
        const QString pdf = laidOutByLibreOffice(source, dir.filePath(QFileInfo(source).suffix()));
        ASSERT_FALSE(pdf.isEmpty());
        const QStringList pages = wordtest::pdfPages(pdf);
        // The title page counts in the total: its two following pages read 2 of 3 and 3 of 3.
        ASSERT_EQ(pages.size(), 3);
        EXPECT_TRUE(pages[0].contains(QStringLiteral("T0T")));
        EXPECT_FALSE(pages[0].contains(QStringLiteral("Seite"))) << pages[0].toStdString();
        EXPECT_TRUE(pages[1].contains(QStringLiteral("Seite 2 von 3"))) << pages[1].toStdString();
        EXPECT_TRUE(pages[2].contains(QStringLiteral("Seite 3 von 3"))) << pages[2].toStdString();
    }
}

// A custom text's own headings keep their level as our heading styles, and
// a paragraph its author kept with the next one (\keepn) stays kept, in
// both Word formats.
TEST(RtfExportFlow, customTextKeepsItsHeadingStylesAndKeepWithNext)
{
    const QByteArray custom =
        "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}"
        "{\\stylesheet{\\s0 Normal;}{\\s1\\keepn\\b\\fs32 heading 1;}{\\s2\\keepn\\b\\fs28 heading 2;}}"
        "\\pard\\plain\\s1\\keepn\\b\\fs32 Eigene Gruppe G1G\\par"
        "\\pard\\plain\\s2\\keepn\\b\\fs28 Eigener Abschnitt G2G\\par"
        "\\pard\\plain\\keepn\\fs20 Zusammen mit dem Folgenden K1K\\par"
        "\\pard\\plain\\fs20 Das Folgende F1F\\par"
        "\\pard\\plain\\fs20 Frei F2F\\par}";
    auto text = std::make_shared<QTextDocument>();
    ASSERT_TRUE(engine::readRtf(custom, *text).ok);
    engine::PreparedItem item;
    item.rect = QRectF(0, 0, 661, 200);
    item.text.document = text;
    engine::PreparedDocument document;
    document.bands.push_back(wordtest::band({item}, 200, 0, true));

    // Each paragraph's properties, found by its marker.
    const QList<QByteArray> paragraphs = rtfParagraphs(engine::rtfFromPreparedDocument(document));
    // The control words of the first paragraph that holds marker, taken up to its first space,
    // e.g. \pard\plain\s1\outlinelevel0\keepn\b\fs32 for G1G. The result is empty if no paragraph
    // has the marker.
    const auto properties = [&paragraphs](const char *marker) {
        for (const QByteArray &p : paragraphs)
            if (p.contains(marker))
                return p.left(p.indexOf(' '));
        return QByteArray();
    };
    // Heading 1 is outline level 0 and heading 2 is level 1, one below the style number.
    EXPECT_TRUE(properties("G1G").contains("\\s1\\outlinelevel0\\keepn")) << properties("G1G").constData();
    EXPECT_TRUE(properties("G2G").contains("\\s2\\outlinelevel1\\keepn")) << properties("G2G").constData();
    EXPECT_TRUE(properties("K1K").contains("\\keepn")) << properties("K1K").constData();
    EXPECT_FALSE(properties("K1K").contains("\\outlinelevel")) << "body text stays body text";
    EXPECT_FALSE(properties("F1F").contains("\\keepn"));
    EXPECT_FALSE(properties("F2F").contains("\\keepn"));

    QTemporaryDir dir;
    const QString docx = dir.filePath(QStringLiteral("eigen.docx"));
    ASSERT_TRUE(engine::exportDocx(document, docx).ok);
    // Prints style, keep-with-next and text for each non-empty paragraph of the DOCX. bool() turns
    // an unset keep_with_next into False.
    const QString script = QStringLiteral("import sys, docx\n"
                                          "for p in docx.Document(sys.argv[1]).paragraphs:\n"
                                          "    if p.text.strip(): print(p.style.name + '|' + "
                                          "str(bool(p.paragraph_format.keep_with_next)) + '|' + p.text)\n");
    const testsupport::ToolRun run =
        testsupport::runHostTool(rtftest::pythonWithDocx(), {QStringLiteral("-c"), script, docx});
    ASSERT_EQ(run.exitCode, 0) << run.errors.toStdString();
    EXPECT_EQ(run.output.split(u'\n', Qt::SkipEmptyParts),
              QStringList({QStringLiteral("Heading 1|True|Eigene Gruppe G1G"),
                           QStringLiteral("Heading 2|True|Eigener Abschnitt G2G"),
                           QStringLiteral("Normal|True|Zusammen mit dem Folgenden K1K"),
                           QStringLiteral("Normal|False|Das Folgende F1F"),
                           QStringLiteral("Normal|False|Frei F2F")}));
}

// Two flowing columns are a section of two columns, not a table: a
// paragraph added in the left column pushes its last lines over into the
// right one, in both Word formats.
TEST(RtfExportFlow, textAddedInTheLeftColumnFlowsIntoTheRightOne)
{
    // Each line is the word, a space and a marker made of its first letter, its number and the
    // letter again. ("Rechts", 2) gives "Rechts R1R\nRechts R2R": the first arg fills %1 and %2,
    // the second fills %3.
    auto lines = [](const QString &word, int count) {
        QStringList list;
        for (int i = 1; i <= count; ++i)
            list << QStringLiteral("%1 %2%3%2").arg(word, word.left(1)).arg(i);
        return list.join(u'\n');
    };
    engine::PreparedItem left =
        wordtest::textItem(lines(QStringLiteral("Links"), 20), QRectF(0, 0, 320, 300));
    left.text.document->setPlainText(lines(QStringLiteral("Links"), 20));
    engine::PreparedItem right =
        wordtest::textItem(lines(QStringLiteral("Rechts"), 5), QRectF(341, 0, 320, 80));
    right.text.document->setPlainText(lines(QStringLiteral("Rechts"), 5));
    engine::PreparedBand columns = wordtest::band({left, right}, 300, 0, true);
    columns.allowSplit = true;
    engine::PreparedDocument document;
    document.bands.push_back(std::move(columns));

    QTemporaryDir dir;
    const QString rtfPath = dir.filePath(QStringLiteral("spalten.rtf"));
    const QString docxPath = dir.filePath(QStringLiteral("spalten.docx"));
    ASSERT_TRUE(engine::exportRtf(document, rtfPath).ok);
    ASSERT_TRUE(engine::exportDocx(document, docxPath).ok);
    // \cols2 and no \cell: the columns are written as a two-column section, not as table cells.
    EXPECT_TRUE(engine::rtfFromPreparedDocument(document).contains("\\cols2"));
    EXPECT_FALSE(engine::rtfFromPreparedDocument(document).contains("\\cell")) << "no table";

    // The consultant's paragraph at the left column's top.
    const QString added = QStringLiteral("Ergänzung ").repeated(240).trimmed();
    QByteArray rtf = testsupport::readBytes(rtfPath);
    // The same text as the DOCX gets, with ä written as the RTF escape \'e4 for
    // insertParagraphBefore.
    insertParagraphBefore(rtf, "L1L", QStringLiteral("Erg\\'e4nzung ").repeated(240).trimmed());
    const QString rtfEdited = writeFile(dir.filePath(QStringLiteral("spalten-bearbeitet.rtf")), rtf);
    const QString docxEdited = dir.filePath(QStringLiteral("spalten-bearbeitet.docx"));
    // argv[1] is read, the paragraph argv[3] is put before every paragraph containing L1L, and the
    // result is saved to argv[2].
    const QString script = QStringLiteral("import sys, docx\n"
                                          "d = docx.Document(sys.argv[1])\n"
                                          "for p in d.paragraphs:\n"
                                          "    if 'L1L' in p.text: p.insert_paragraph_before(sys.argv[3])\n"
                                          "d.save(sys.argv[2])\n");
    const testsupport::ToolRun run = testsupport::runHostTool(
        rtftest::pythonWithDocx(), {QStringLiteral("-c"), script, docxPath, docxEdited, added});
    ASSERT_EQ(run.exitCode, 0) << run.errors.toStdString();

    // 210 mm / 25.4 × 72 = 595.3 pt, so the middle lies at about 297.6 pt. Words left of it are in
    // the left column.
    const qreal middle = 210 / 25.4 * 72 / 2; // A4's middle in points
    const struct {
        QString before, after;
    } cases[] = {{rtfPath, rtfEdited}, {docxPath, docxEdited}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.before.toStdString());
        const QString out = dir.filePath(QFileInfo(c.before).suffix());
        const std::vector<wordtest::Word> before = wordtest::pdfWords(laidOutByLibreOffice(c.before, out));
        const std::vector<wordtest::Word> after =
            wordtest::pdfWords(laidOutByLibreOffice(c.after, out + "2"));
        const auto place = [](const std::vector<wordtest::Word> &words, const QString &text) {
            const auto found = std::find_if(words.begin(), words.end(),
                                            [&](const wordtest::Word &w) { return w.text == text; });
            return found == words.end() ? wordtest::Word{} : *found;
        };
        // Unedited, the left column ends with one of its own lines (the
        // word processor may balance the columns: the last ones may stand right).
        QString lastLeft;
        // lastLeft ends as the highest-numbered L line found on page 1 left of the middle.
        for (int i = 1; i <= 20; ++i) {
            const wordtest::Word word = place(before, QStringLiteral("L%1L").arg(i));
            if (word.page == 1 && word.xMin < middle)
                lastLeft = word.text;
        }
        ASSERT_FALSE(lastLeft.isEmpty());
        // Edited, that line has flowed on into the right column of the first page.
        const wordtest::Word moved = place(after, lastLeft);
        EXPECT_EQ(moved.page, 1) << lastLeft.toStdString();
        EXPECT_GT(moved.xMin, middle) << "the left column's last lines flow into the right one";
    }
}
