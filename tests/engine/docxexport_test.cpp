/*
 * Tests the DOCX export end to end. A PreparedDocument is built here, or taken from
 * indexedDocument and pageBreakBeforeTable, and written with exportDocx, often together with
 * exportRtf for comparison. LibreOffice or AbiWord then lays it out as PDF, and the tests look at
 * the PDF's text or read the package parts directly. python3, with zipfile or python-docx, reads
 * the DOCX back to list its styles, properties and images, or to edit it before a second layout.
 * Some tests first check the sections and tables of buildFlowDocument, and one tests the
 * ZipArchive writer on its own.
 */
#include "engine/docx/docxexport.h"
#include "engine/docx/ziparchive.h"
#include "engine/flow/flowbuilder.h"
#include "engine/layout/jpegphoto.h"
#include "engine/prepareddocument.h"
#include "engine/rtf/rtfexport.h"
#include "engine/units.h"
#include "enginetestsupport.h"
#include "rtftestsupport.h"
#include "support/hosttools.h"
#include "wordtestsupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextCursor>
#include <QTextDocument>
#include <gtest/gtest.h>

#include <map>
#include <set>

// DOCX opened by a real word processor (LibreOffice) and read by python-docx:
// the index's numbers stay on their entries' lines whatever is edited, tables
// keep one grid, breaks are breaks, headings are styles.
namespace {

using engine::PreparedBand;
using engine::PreparedDocument;
using engine::PreparedItem;
using namespace wordtest;

// Writes the document as DOCX into dir and has LibreOffice lay it out as PDF.
QString docxAsPdf(const PreparedDocument &document, const QTemporaryDir &dir, const QString &name, QString *docx = nullptr)
{
    // The file is named after name, so tests that share one directory but use different names keep
    // their DOCX files apart.
    const QString path = dir.filePath(name + QStringLiteral(".docx"));
    const engine::ExportResult written = engine::exportDocx(document, path);
    // EXPECT, not ASSERT, because gtest's fatal checks cannot return a QString; callers check that
    // the returned PDF path is not empty.
    EXPECT_TRUE(written.ok) << written.errorMessage.toStdString();
    // The path is handed back even when the export failed, so a caller that inspects the DOCX
    // should rely on the EXPECT above having flagged the failure.
    if (docx)
        *docx = path;
    QString error;
    const QString pdf = rtftest::convertWithLibreOffice(path, QStringLiteral("pdf"), dir.path(), &error);
    EXPECT_FALSE(pdf.isEmpty()) << error.toStdString();
    return pdf;
}

// Gives the LibreOffice conversion the exact four-parameter signature that the convert pointer in
// pageBreakBeforeATableIsHonoured's case table takes, next to rtftest::convertWithAbiWord.
QString libreOffice(const QString &source, const QString &filter, const QString &outDir, QString *error)
{
    return rtftest::convertWithLibreOffice(source, filter, outDir, error);
}

// A part of a DOCX package as text.
QString packagePart(const QString &docx, const QString &name)
{
    // The script prints the named zip member, decoded with Python's default UTF-8, which the
    // German texts and attribute values checked by the callers need.
    const QString script = QStringLiteral("import sys, zipfile\n"
                                          "sys.stdout.write(zipfile.ZipFile(sys.argv[1]).read(sys.argv[2]).decode())\n");
    return enginetest::runTool(QStringLiteral("python3"), {QStringLiteral("-c"), script, docx, name});
}

} // namespace

TEST(DocxExport, indexNumbersStayOnTheirEntriesAlsoAfterEditing)
{
    QTemporaryDir dir;
    // An index of 40 entries, each with its page number in a separate column that must stay on the
    // entry's line.
    const PreparedDocument document = indexedDocument(40);
    QString docx;
    const QString pdf = docxAsPdf(document, dir, QStringLiteral("index"), &docx);
    ASSERT_FALSE(pdf.isEmpty());
    // First checks the layout as exported, before any edit.
    expectNumbersOnTheirEntries(pdfWords(pdf), 40);

    // A consultant renames an entry so that it takes three lines and adds a
    // paragraph on the index's second page: the numbers follow.
    const QString edited = dir.filePath(QStringLiteral("bearbeitet.docx"));
    // The script finds paragraphs by their markers. It replaces the first run of entry Z5Z with a
    // caption six phrases longer, so it wraps, and inserts a paragraph before Z35Z, which pushes
    // the later entries down the index's second page.
    const QString script = QStringLiteral(
        "import sys, docx\n"
        "d = docx.Document(sys.argv[1])\n"
        "for p in d.paragraphs:\n"
        "    if 'Z5Z' in p.text:\n"
        "        p.runs[0].text = 'Maßnahme Z5Z ' + 'mit einem sehr langen neuen Titel ' * 6 + 'mit Namen'\n"
        "    if 'Z35Z' in p.text:\n"
        "        p.insert_paragraph_before('Ein neuer Absatz auf der zweiten Seite.')\n"
        "d.save(sys.argv[2])\n");
    const testsupport::ToolRun run =
        testsupport::runHostTool(rtftest::pythonWithDocx(), {QStringLiteral("-c"), script, docx, edited});
    // A non-zero exit usually means python-docx is missing from the Python that
    // rtftest::pythonWithDocx picks.
    ASSERT_EQ(run.exitCode, 0) << "python3-docx (tools/install-deps.sh installs it): " << run.errors.toStdString();
    QString error;
    QTemporaryDir out;
    const QString editedPdf = rtftest::convertWithLibreOffice(edited, QStringLiteral("pdf"), out.path(), &error);
    ASSERT_FALSE(editedPdf.isEmpty()) << error.toStdString();
    const std::vector<Word> words = pdfWords(editedPdf);
    // The same 40-entry check after editing; it passes only if the numbers are tied to their
    // entries rather than to fixed positions.
    expectNumbersOnTheirEntries(words, 40);
    // The long caption did wrap onto three lines.
    EXPECT_GE(captionLines(words, 5), 3);
}

TEST(DocxExport, tableRowsOfDifferentColumnsShareOneGridAndSplitNoWord)
{
    // Two rows of four cells, then rows of two cells on the right, as the
    // BBSR "Wärmetechnische Kennwerte" are.
    PreparedDocument document;
    // Each cell's width comes from its left edge: 0 gives 110, 112 gives 208, 341 gives 150 and
    // 496 gives 165. This makes four distinct column edges (0, 112, 341, 496) that every row must
    // map onto, in a band 16 high with the cell 12 high at y 2.
    const auto row = [](std::vector<std::pair<qreal, QString>> cells, int page, bool first) {
        std::vector<PreparedItem> items;
        for (const auto &[left, text] : cells) {
            const qreal width = left < 100 ? 110 : (left < 300 ? 208 : (left < 400 ? 150 : 165));
            items.push_back(textItem(text, QRectF(left, 2, width, 12), engine::ObjectRole::Auto, engine::BandRole::TableRow));
        }
        return band(std::move(items), 16, page, first);
    };
    document.bands.push_back(row({{0, QStringLiteral("U-Wert Bestand:")}, {112, QStringLiteral("1,40 W/(m²K)")},
                                  {341, QStringLiteral("Kennwert")}, {496, QStringLiteral("Wert")}},
                                 0, true));
    document.bands.push_back(row({{0, QStringLiteral("U-Wert saniert:")}, {112, QStringLiteral("0,24 W/(m²K)")},
                                  {341, QStringLiteral("Dämmstoff")}, {496, QStringLiteral("Mineraldämmplatte")}},
                                 0, false));
    // These rows have cells in only the two right-hand columns.
    document.bands.push_back(row({{341, QStringLiteral("Verfahren")}, {496, QStringLiteral("Einblasdämmung")}}, 0, false));
    document.bands.push_back(row({{341, QStringLiteral("Dicke")}, {496, QStringLiteral("140 mm")}}, 0, false));

    const engine::flow::Document flow = engine::flow::buildFlowDocument(document);
    // All four bands must merge into one table in a single section, not one table per band shape.
    ASSERT_EQ(flow.sections.size(), 1u);
    ASSERT_EQ(flow.sections[0].blocks.size(), 1u);
    const auto &table = std::get<engine::flow::Table>(flow.sections[0].blocks[0]);
    // One grid of four columns shared by the four-cell and the two-cell rows.
    ASSERT_EQ(table.columnTwips.size(), 4u);
    ASSERT_EQ(table.rows.size(), 4u);
    // In every row the spans must add up to the grid's four columns, so the two-cell rows must
    // account for the missing left columns as well.
    for (const engine::flow::Row &r : table.rows) {
        int span = 0;
        for (const engine::flow::Cell &cell : r.cells)
            span += cell.span;
        EXPECT_EQ(span, 4);
    }

    QTemporaryDir dir;
    const QString pdf = docxAsPdf(document, dir, QStringLiteral("kennwerte"));
    ASSERT_FALSE(pdf.isEmpty());
    // The RTF of the same rows, laid out by LibreOffice as well.
    const QString rtf = dir.filePath(QStringLiteral("kennwerte-rtf.rtf"));
    ASSERT_TRUE(engine::exportRtf(document, rtf).ok);
    QString error;
    const QString rtfPdf = rtftest::convertWithLibreOffice(rtf, QStringLiteral("pdf"), dir.path(), &error);
    ASSERT_FALSE(rtfPdf.isEmpty()) << error.toStdString();
    // Both layouts must keep each long value whole; a cell too narrow for it would break the word
    // across lines, and pdftotext would no longer yield it as one word.
    for (const QString &laidOut : {pdf, rtfPdf}) {
        SCOPED_TRACE(laidOut.toStdString());
        const QStringList words = rtftest::wordsOf(
            enginetest::runTool(QStringLiteral("pdftotext"), {laidOut, QStringLiteral("-")}));
        for (const char *word : {"Mineraldämmplatte", "Einblasdämmung", "Kennwert", "Dämmstoff"})
            EXPECT_TRUE(words.contains(QString::fromUtf8(word))) << word << "\n"
                                                                 << words.join(u' ').toStdString();
    }
}

// Both Word formats in both word processors a consultant may use: the page
// break stands before the table, not on an empty paragraph a reader may drop.
TEST(DocxExport, pageBreakBeforeATableIsHonoured)
{
    const PreparedDocument document = pageBreakBeforeTable();
    QTemporaryDir dir;
    const QString rtf = dir.filePath(QStringLiteral("umbruch.rtf"));
    const QString docx = dir.filePath(QStringLiteral("umbruch.docx"));
    ASSERT_TRUE(engine::exportRtf(document, rtf).ok);
    ASSERT_TRUE(engine::exportDocx(document, docx).ok);
    // The RTF must carry the break itself, not the paragraph property \pagebb.
    EXPECT_FALSE(engine::rtfFromPreparedDocument(document).contains("\\pagebb")) << "a break, not a property";
    // Each case pairs a reader with a source format; convert receives the source, the target
    // filter, the output directory and an error string.
    const struct {
        const char *reader;
        QString source;
        QString (*convert)(const QString &, const QString &, const QString &, QString *);
    } cases[] = {
        {"LibreOffice, DOCX", docx, libreOffice},
        {"LibreOffice, RTF", rtf, libreOffice},
        {"AbiWord, DOCX", docx, rtftest::convertWithAbiWord},
        {"AbiWord, RTF", rtf, rtftest::convertWithAbiWord},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.reader);
        // One output directory per case, for example "LibreOffice-DOCX". umbruch.rtf and
        // umbruch.docx would otherwise convert to PDFs of the same name in the same place.
        const QString out = dir.filePath(QString::fromLatin1(c.reader).remove(u' ').replace(u',', u'-'));
        QDir().mkpath(out);
        QString error;
        const QString pdf = c.convert(c.source, QStringLiteral("pdf"), out, &error);
        ASSERT_FALSE(pdf.isEmpty()) << error.toStdString();
        const QStringList pages = pdfPages(pdf);
        // Exactly two pages: the paragraph P1P alone on the first, and both table rows on the
        // second.
        ASSERT_EQ(pages.size(), 2) << pages.join(u'|').toStdString();
        EXPECT_TRUE(pages[0].contains(QStringLiteral("P1P")));
        EXPECT_TRUE(pages[1].contains(QStringLiteral("T1T")));
        EXPECT_TRUE(pages[1].contains(QStringLiteral("T2T")));
    }
}

TEST(DocxExport, headingsAreStylesPicturesTheirOwnBytesAndTheLanguageGerman)
{
    QTemporaryDir dir;
    // A solid 64×48 JPEG is written to disk. The picture refers to that file through
    // PictureBytes::inFile with its size and parsed header, so the export has to copy those bytes
    // into the package; the image line below compares them hex for hex.
    QImage photo(64, 48, QImage::Format_RGB32);
    photo.fill(QColor(120, 160, 200));
    const QByteArray jpeg = enginetest::encoded(photo, "JPG");
    const QString photoPath = enginetest::writeFile(dir, QStringLiteral("foto.jpg"), jpeg);

    PreparedDocument document;
    document.title = QStringLiteral("Sanierungsbericht Musterstraße");
    document.author = QStringLiteral("Erika Beraterin");
    PreparedBand first = band({textItem(QStringLiteral("Modernisierungsempfehlung"), QRectF(0, 0, 540, 24),
                                        engine::ObjectRole::Heading1),
                               textItem(QStringLiteral("Kurzbeschreibung"), QRectF(0, 30, 661, 20), engine::ObjectRole::Heading2),
                               textItem(QStringLiteral("Der Text."), QRectF(0, 52, 661, 16))},
                              70, 0, true);
    // The expected paragraphs below follow from these values. The two headingsBefore entries come
    // out first as Heading 1 and Heading 2. The Heading1-role item with level 0 comes out Normal,
    // the Heading2-role item with level 3 comes out Heading 3, and the plain text with level 3
    // stays Normal.
    first.headingLevels = {0, 3, 3};
    first.headingsBefore = {{QStringLiteral("Außenwand"), 1}, {QStringLiteral("Kerndämmung"), 2}};
    PreparedItem picture;
    picture.kind = PreparedItem::Kind::Picture;
    picture.rect = QRectF(0, 80, 320, 240);
    picture.picture.encoded = engine::PictureBytes::inFile(photoPath, jpeg.size(), engine::readJpegHeader(jpeg));
    picture.picture.pixelSize = photo.size();
    first.items.push_back(picture);
    document.bands.push_back(std::move(first));

    const QString path = dir.filePath(QStringLiteral("stile.docx"));
    ASSERT_TRUE(engine::exportDocx(document, path).ok);
    // The script prints only paragraphs with visible text, so the picture's paragraph does not
    // shift the first five lines. Image parts are written as hex through the byte stream.
    const QString script = QStringLiteral(
        "import sys, docx\n"
        "d = docx.Document(sys.argv[1])\n"
        "for p in d.paragraphs:\n"
        "    if p.text.strip(): print(p.style.name + '|' + p.text)\n"
        "print('title|' + d.core_properties.title)\n"
        "print('author|' + d.core_properties.author)\n"
        "for r in d.part.rels.values():\n"
        "    if 'image' in r.reltype: sys.stdout.buffer.write(b'image|' + r.target_part.blob.hex().encode() + b'\\n')\n");
    const testsupport::ToolRun run =
        testsupport::runHostTool(rtftest::pythonWithDocx(), {QStringLiteral("-c"), script, path});
    ASSERT_EQ(run.exitCode, 0) << run.errors.toStdString();
    const QStringList lines = run.output.split(u'\n', Qt::SkipEmptyParts);
    // Only the first five lines are compared in order; the title, author and image lines are just
    // looked for anywhere.
    EXPECT_EQ(lines.mid(0, 5), QStringList({QStringLiteral("Heading 1|Außenwand"), QStringLiteral("Heading 2|Kerndämmung"),
                                            QStringLiteral("Normal|Modernisierungsempfehlung"),
                                            QStringLiteral("Heading 3|Kurzbeschreibung"), QStringLiteral("Normal|Der Text.")}));
    EXPECT_TRUE(lines.contains(QStringLiteral("title|Sanierungsbericht Musterstraße")));
    EXPECT_TRUE(lines.contains(QStringLiteral("author|Erika Beraterin")));
    EXPECT_TRUE(lines.contains(QStringLiteral("image|") + QString::fromLatin1(jpeg.toHex())));

    // German with hyphenation, fields updated on opening.
    const QString unzip = packagePart(path, QStringLiteral("word/settings.xml")) + packagePart(path, QStringLiteral("word/styles.xml"));
    EXPECT_TRUE(unzip.contains(QStringLiteral("<w:autoHyphenation w:val=\"true\"/>")));
    EXPECT_TRUE(unzip.contains(QStringLiteral("<w:updateFields w:val=\"true\"/>")));
    EXPECT_TRUE(unzip.contains(QStringLiteral("w:val=\"de-DE\"")));
}

// Our hyphenation's break points fit our line widths only: the DOCX, like
// the RTF, leaves them out and has the word processor hyphenate.
TEST(DocxExport, ourBreakPointsAreLeftToTheWordProcessor)
{
    PreparedDocument document;
    // The word carries soft hyphens at every break point found by the hyphenation.
    document.bands.push_back(
        band({textItem(
                 QStringLiteral("Wär\u00ADme\u00ADdurch\u00ADgangs\u00ADko\u00ADef\u00ADfi\u00ADzi\u00ADent"),
                 QRectF(0, 0, 661, 16))},
             20, 0, true));
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("trennung.docx"));
    ASSERT_TRUE(engine::exportDocx(document, path).ok);
    const QString xml = packagePart(path, QStringLiteral("word/document.xml"));
    // In the DOCX the word must appear whole, and no soft hyphen may remain anywhere in
    // document.xml.
    EXPECT_TRUE(xml.contains(QStringLiteral("Wärmedurchgangskoeffizient"))) << xml.toStdString();
    EXPECT_FALSE(xml.contains(QChar::SoftHyphen));
    // "\-" is RTF's optional hyphen, so the RTF must not carry the break points either.
    EXPECT_FALSE(engine::rtfFromPreparedDocument(document).contains("\\-"));
}

TEST(DocxExport, splittingBandColumnsBecomeASectionOfTwoColumns)
{
    PreparedDocument document;
    PreparedBand columns = band({textItem(QStringLiteral("Links L1L"), QRectF(0, 0, 320, 16)),
                                 textItem(QStringLiteral("Rechts R1R"), QRectF(341, 0, 320, 16))},
                                20, 0, true);
    // Only a band allowed to split has its side-by-side items turned into a section of columns.
    columns.allowSplit = true;
    document.bands.push_back(band({textItem(QStringLiteral("Oben"), QRectF(0, 0, 661, 16))}, 20, 0, true));
    document.bands.push_back(std::move(columns));
    document.bands.push_back(band({textItem(QStringLiteral("Unten"), QRectF(0, 0, 661, 16))}, 20, 0, false));
    const engine::flow::Document flow = engine::flow::buildFlowDocument(document);
    // The sections are the full-width band before, the two-column band, and the full-width band
    // after; the first section's properties are not checked.
    ASSERT_EQ(flow.sections.size(), 3u);
    EXPECT_EQ(flow.sections[1].columns, 2);
    // The column section and the one after it are continuous, so changing the number of columns
    // starts no new page.
    EXPECT_TRUE(flow.sections[1].continuous);
    // Each of the two items is its own block, so the text flows from the left column into the
    // right.
    EXPECT_EQ(flow.sections[1].blocks.size(), 2u);
    EXPECT_EQ(flow.sections[2].columns, 1);
    EXPECT_TRUE(flow.sections[2].continuous);

    QTemporaryDir dir;
    QString docx;
    ASSERT_FALSE(docxAsPdf(document, dir, QStringLiteral("spalten"), &docx).isEmpty());
    const QString xml = packagePart(docx, QStringLiteral("word/document.xml"));
    // The two-column section must reach the package as section properties with w:num="2".
    EXPECT_TRUE(xml.contains(QStringLiteral("<w:cols w:num=\"2\"")));
}

TEST(ZipArchive, entriesAreStoredOrDeflatedAndReadBack)
{
    engine::docx::ZipArchive zip;
    // Added with the default flag, so these 1000 repeated bytes should be deflated.
    ASSERT_TRUE(zip.add(QStringLiteral("a.xml"), QByteArray(1000, 'x')));
    // Passing false stores the entry uncompressed; the explicit length of 6 takes the two JPEG
    // marker bytes and "rest".
    ASSERT_TRUE(zip.add(QStringLiteral("media/b.jpeg"), QByteArray("\xff\xd8rest", 6), false));
    const QByteArray bytes = zip.finish();
    // finish returns an empty array on failure, and errorText then says why.
    ASSERT_FALSE(bytes.isEmpty()) << zip.errorText().toStdString();
    QTemporaryDir dir;
    const QString path = enginetest::writeFile(dir, QStringLiteral("t.zip"), bytes);
    const QString script = QStringLiteral(
        "import sys, zipfile\n"
        "z = zipfile.ZipFile(sys.argv[1])\n"
        "for i in z.infolist(): print(i.filename, i.compress_type, z.read(i.filename).hex()[:8])\n");
    const QString listing = enginetest::runTool(QStringLiteral("python3"), {QStringLiteral("-c"), script, path});
    // Python's compress_type is 8 for deflated and 0 for stored entries. The hex shows the first
    // four bytes of each read back: four 'x', then FF D8 'r' 'e'.
    EXPECT_EQ(listing.split(u'\n', Qt::SkipEmptyParts),
              QStringList({QStringLiteral("a.xml 8 78787878"), QStringLiteral("media/b.jpeg 0 ffd87265")}));
}
