#include "engine/docx/docxexport.h"
#include "engine/docx/ziparchive.h"
#include "engine/flow/flowbuilder.h"
#include "engine/layout/jpegphoto.h"
#include "engine/prepareddocument.h"
#include "engine/units.h"
#include "enginetestsupport.h"
#include "rtftestsupport.h"
#include "support/hosttools.h"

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

std::shared_ptr<QTextDocument> textDocument(const QString &text, qreal points = 10, bool bold = false)
{
    auto document = std::make_shared<QTextDocument>();
    QFont font(QStringLiteral("Arial"));
    font.setPointSizeF(points);
    font.setBold(bold);
    document->setDefaultFont(font);
    QTextCursor(document.get()).insertText(text);
    return document;
}

PreparedItem textItem(const QString &text, QRectF rect, engine::ObjectRole role = engine::ObjectRole::Auto,
                      engine::BandRole bandRole = engine::BandRole::Auto)
{
    PreparedItem item;
    item.rect = rect;
    item.role = role;
    item.bandRole = bandRole;
    item.text.document = textDocument(text, role == engine::ObjectRole::Auto ? 10 : 14,
                                      role != engine::ObjectRole::Auto);
    return item;
}

PreparedBand band(std::vector<PreparedItem> items, qreal height, int page, bool startsPage)
{
    PreparedBand result;
    result.items = std::move(items);
    result.height = height;
    result.page = page;
    result.startsPage = startsPage;
    result.marginsMm = QMarginsF(20, 15, 15, 12);
    return result;
}

// Writes the document as DOCX into dir and has LibreOffice lay it out as PDF.
QString docxAsPdf(const PreparedDocument &document, const QTemporaryDir &dir, const QString &name, QString *docx = nullptr)
{
    const QString path = dir.filePath(name + QStringLiteral(".docx"));
    const engine::ExportResult written = engine::exportDocx(document, path);
    EXPECT_TRUE(written.ok) << written.errorMessage.toStdString();
    if (docx)
        *docx = path;
    QString error;
    const QString pdf = rtftest::convertWithLibreOffice(path, QStringLiteral("pdf"), dir.path(), &error);
    EXPECT_FALSE(pdf.isEmpty()) << error.toStdString();
    return pdf;
}

// The system's Python, where Debian's python3-docx is installed (a Python
// of the user's own, first on the path, does not see it).
QString pythonWithDocx()
{
    return QFileInfo::exists(QStringLiteral("/usr/bin/python3")) ? QStringLiteral("/usr/bin/python3")
                                                                 : QStringLiteral("python3");
}

// A part of a DOCX package as text.
QString packagePart(const QString &docx, const QString &name)
{
    const QString script = QStringLiteral("import sys, zipfile\n"
                                          "sys.stdout.write(zipfile.ZipFile(sys.argv[1]).read(sys.argv[2]).decode())\n");
    return enginetest::runTool(QStringLiteral("python3"), {QStringLiteral("-c"), script, docx, name});
}

struct Word {
    int page = 0;
    double xMin = 0, yMax = 0;
    QString text;
};

// Every word of a PDF with its page and position (pdftotext -bbox).
std::vector<Word> pdfWords(const QString &pdf)
{
    const QString html = enginetest::runTool(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    static const QRegularExpression pageStart(QStringLiteral("<page "));
    static const QRegularExpression word(
        QStringLiteral("<word xMin=\"([\\d.]+)\" yMin=\"[\\d.]+\" xMax=\"[\\d.]+\" yMax=\"([\\d.]+)\">([^<]*)</word>"));
    std::vector<Word> words;
    int page = 0;
    for (const QString &line : html.split(u'\n')) {
        if (line.contains(pageStart))
            ++page;
        const QRegularExpressionMatch match = word.match(line);
        if (match.hasMatch())
            words.push_back({page, match.captured(1).toDouble(), match.captured(2).toDouble(), match.captured(3)});
    }
    return words;
}

// An index of count entries, each entry on a page of its own with its heading.
PreparedDocument indexedDocument(int count)
{
    PreparedDocument document;
    PreparedBand index = band({textItem(QStringLiteral("Eintraege"), QRectF(0, 0, 610, 16), engine::ObjectRole::Toc),
                               textItem(QStringLiteral("Zahlen"), QRectF(616, 0, 45, 16), engine::ObjectRole::Toc)},
                              40, 0, true);
    index.headingLevels = {0, 0, 0};
    for (int i = 1; i <= count; ++i) {
        if (i % 10 == 1)
            index.indexLines.push_back({QStringLiteral("Kategorie K%1K:").arg(i / 10 + 1), {}, 0});
        index.indexLines.push_back({QStringLiteral("Maßnahme Z%1Z mit Namen").arg(i), QStringLiteral("_Eintrag%1").arg(i), i + 2});
    }
    document.bands.push_back(std::move(index));
    for (int i = 1; i <= count; ++i) {
        document.bands.push_back(band({textItem(QStringLiteral("Überschrift H%1H").arg(i), QRectF(0, 0, 540, 24),
                                                engine::ObjectRole::Heading1),
                                       textItem(QStringLiteral("Text des Eintrags."), QRectF(0, 30, 661, 16))},
                                      50, i + 1, true));
        document.anchors.push_back({QStringLiteral("_Eintrag%1").arg(i), QStringLiteral("Eintrag"), 0, i + 1, 0});
    }
    return document;
}

// For each entry Z<i>Z of the index: whether its number stands on the line of
// the caption's last word and names the page of heading H<i>H.
void expectNumbersOnTheirEntries(const std::vector<Word> &words, int count)
{
    std::map<QString, const Word *> byText;
    for (const Word &word : words)
        byText.emplace(word.text, &word);
    for (int i = 1; i <= count; ++i) {
        const auto heading = byText.find(QStringLiteral("H%1H").arg(i));
        const auto marker = byText.find(QStringLiteral("Z%1Z").arg(i));
        ASSERT_NE(heading, byText.end()) << i;
        ASSERT_NE(marker, byText.end()) << i;
        // The caption ends with "Namen" on its last line, after the marker
        // (the dot leader may join it in the PDF's words).
        const Word *last = nullptr;
        for (auto it = words.begin(); it != words.end() && !last; ++it)
            if (&*it == marker->second)
                for (auto next = it; next != words.end(); ++next)
                    if (next->text.startsWith(QStringLiteral("Namen"))) {
                        last = &*next;
                        break;
                    }
        ASSERT_NE(last, nullptr) << i;
        // The number: the rightmost word of that line that ends in digits.
        const Word *number = nullptr;
        static const QRegularExpression endsInDigits(QStringLiteral("\\d+$"));
        for (const Word &word : words)
            if (word.page == last->page && std::abs(word.yMax - last->yMax) < 1.0 && word.text.contains(endsInDigits) &&
                (!number || word.xMin > number->xMin))
                number = &word;
        ASSERT_NE(number, nullptr) << "entry " << i << " has no number on its line";
        const QString digits = QRegularExpression(QStringLiteral("(\\d+)$")).match(number->text).captured(1);
        EXPECT_EQ(digits.toInt(), heading->second->page) << "entry " << i;
    }
}

} // namespace

TEST(DocxExport, indexNumbersStayOnTheirEntriesAlsoAfterEditing)
{
    QTemporaryDir dir;
    const PreparedDocument document = indexedDocument(40);
    QString docx;
    const QString pdf = docxAsPdf(document, dir, QStringLiteral("index"), &docx);
    ASSERT_FALSE(pdf.isEmpty());
    expectNumbersOnTheirEntries(pdfWords(pdf), 40);

    // A consultant renames an entry so that it takes three lines and adds a
    // paragraph on the index's second page: the numbers follow.
    const QString edited = dir.filePath(QStringLiteral("bearbeitet.docx"));
    const QString script = QStringLiteral(
        "import sys, docx\n"
        "d = docx.Document(sys.argv[1])\n"
        "for p in d.paragraphs:\n"
        "    if 'Z5Z' in p.text:\n"
        "        p.runs[0].text = 'Maßnahme Z5Z ' + 'mit einem sehr langen neuen Titel ' * 6 + 'mit Namen'\n"
        "    if 'Z35Z' in p.text:\n"
        "        p.insert_paragraph_before('Ein neuer Absatz auf der zweiten Seite.')\n"
        "d.save(sys.argv[2])\n");
    const testsupport::ToolRun run = testsupport::runHostTool(pythonWithDocx(), {QStringLiteral("-c"), script, docx, edited});
    ASSERT_EQ(run.exitCode, 0) << "python3-docx (tools/install-deps.sh installs it): " << run.errors.toStdString();
    QString error;
    QTemporaryDir out;
    const QString editedPdf = rtftest::convertWithLibreOffice(edited, QStringLiteral("pdf"), out.path(), &error);
    ASSERT_FALSE(editedPdf.isEmpty()) << error.toStdString();
    const std::vector<Word> words = pdfWords(editedPdf);
    expectNumbersOnTheirEntries(words, 40);
    // The long caption did wrap onto three lines.
    std::set<double> lines;
    bool inCaption = false;
    for (const Word &word : words) {
        inCaption = inCaption || word.text == QStringLiteral("Z5Z");
        if (inCaption && word.xMin < 450)
            lines.insert(word.yMax);
        if (inCaption && word.text == QStringLiteral("Namen") && lines.size() >= 3)
            break;
    }
    EXPECT_GE(lines.size(), 3u);
}

TEST(DocxExport, tableRowsOfDifferentColumnsShareOneGridAndSplitNoWord)
{
    // Two rows of four cells, then rows of two cells on the right, as the
    // BBSR "Wärmetechnische Kennwerte" are.
    PreparedDocument document;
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
    document.bands.push_back(row({{341, QStringLiteral("Verfahren")}, {496, QStringLiteral("Einblasdämmung")}}, 0, false));
    document.bands.push_back(row({{341, QStringLiteral("Dicke")}, {496, QStringLiteral("140 mm")}}, 0, false));

    const engine::flow::Document flow = engine::flow::buildFlowDocument(document);
    ASSERT_EQ(flow.sections.size(), 1u);
    ASSERT_EQ(flow.sections[0].blocks.size(), 1u);
    const auto &table = std::get<engine::flow::Table>(flow.sections[0].blocks[0]);
    ASSERT_EQ(table.columnTwips.size(), 4u);
    ASSERT_EQ(table.rows.size(), 4u);
    for (const engine::flow::Row &r : table.rows) {
        int span = 0;
        for (const engine::flow::Cell &cell : r.cells)
            span += cell.span;
        EXPECT_EQ(span, 4);
    }

    QTemporaryDir dir;
    const QString pdf = docxAsPdf(document, dir, QStringLiteral("kennwerte"));
    ASSERT_FALSE(pdf.isEmpty());
    const QStringList words = rtftest::wordsOf(enginetest::runTool(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")}));
    for (const char *word : {"Mineraldämmplatte", "Einblasdämmung", "Kennwert", "Dämmstoff"})
        EXPECT_TRUE(words.contains(QString::fromUtf8(word))) << word << "\n" << words.join(u' ').toStdString();
}

TEST(DocxExport, pageBreakBeforeATableIsHonoured)
{
    PreparedDocument document;
    document.bands.push_back(band({textItem(QStringLiteral("Erste Seite P1P"), QRectF(0, 0, 661, 16))}, 20, 0, true));
    document.bands.push_back(band({textItem(QStringLiteral("Links T1T"), QRectF(0, 0, 300, 16), engine::ObjectRole::Auto,
                                            engine::BandRole::TableRow),
                                   textItem(QStringLiteral("Rechts T2T"), QRectF(341, 0, 300, 16), engine::ObjectRole::Auto,
                                            engine::BandRole::TableRow)},
                                  20, 1, true));
    QTemporaryDir dir;
    const QString pdf = docxAsPdf(document, dir, QStringLiteral("umbruch"));
    ASSERT_FALSE(pdf.isEmpty());
    const QStringList pages =
        enginetest::runTool(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")}).split(u'\f', Qt::SkipEmptyParts);
    ASSERT_EQ(pages.size(), 2);
    EXPECT_TRUE(pages[0].contains(QStringLiteral("P1P")));
    EXPECT_TRUE(pages[1].contains(QStringLiteral("T1T")));
    EXPECT_TRUE(pages[1].contains(QStringLiteral("T2T")));
}

TEST(DocxExport, headingsAreStylesPicturesTheirOwnBytesAndTheLanguageGerman)
{
    QTemporaryDir dir;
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
    const QString script = QStringLiteral(
        "import sys, docx\n"
        "d = docx.Document(sys.argv[1])\n"
        "for p in d.paragraphs:\n"
        "    if p.text.strip(): print(p.style.name + '|' + p.text)\n"
        "print('title|' + d.core_properties.title)\n"
        "print('author|' + d.core_properties.author)\n"
        "for r in d.part.rels.values():\n"
        "    if 'image' in r.reltype: sys.stdout.buffer.write(b'image|' + r.target_part.blob.hex().encode() + b'\\n')\n");
    const testsupport::ToolRun run = testsupport::runHostTool(pythonWithDocx(), {QStringLiteral("-c"), script, path});
    ASSERT_EQ(run.exitCode, 0) << run.errors.toStdString();
    const QStringList lines = run.output.split(u'\n', Qt::SkipEmptyParts);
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

TEST(DocxExport, splittingBandColumnsBecomeASectionOfTwoColumns)
{
    PreparedDocument document;
    PreparedBand columns = band({textItem(QStringLiteral("Links L1L"), QRectF(0, 0, 320, 16)),
                                 textItem(QStringLiteral("Rechts R1R"), QRectF(341, 0, 320, 16))},
                                20, 0, true);
    columns.allowSplit = true;
    document.bands.push_back(band({textItem(QStringLiteral("Oben"), QRectF(0, 0, 661, 16))}, 20, 0, true));
    document.bands.push_back(std::move(columns));
    document.bands.push_back(band({textItem(QStringLiteral("Unten"), QRectF(0, 0, 661, 16))}, 20, 0, false));
    const engine::flow::Document flow = engine::flow::buildFlowDocument(document);
    ASSERT_EQ(flow.sections.size(), 3u);
    EXPECT_EQ(flow.sections[1].columns, 2);
    EXPECT_TRUE(flow.sections[1].continuous);
    EXPECT_EQ(flow.sections[1].blocks.size(), 2u);
    EXPECT_EQ(flow.sections[2].columns, 1);
    EXPECT_TRUE(flow.sections[2].continuous);

    QTemporaryDir dir;
    QString docx;
    ASSERT_FALSE(docxAsPdf(document, dir, QStringLiteral("spalten"), &docx).isEmpty());
    const QString xml = packagePart(docx, QStringLiteral("word/document.xml"));
    EXPECT_TRUE(xml.contains(QStringLiteral("<w:cols w:num=\"2\"")));
}

TEST(ZipArchive, entriesAreStoredOrDeflatedAndReadBack)
{
    engine::docx::ZipArchive zip;
    ASSERT_TRUE(zip.add(QStringLiteral("a.xml"), QByteArray(1000, 'x')));
    ASSERT_TRUE(zip.add(QStringLiteral("media/b.jpeg"), QByteArray("\xff\xd8rest", 6), false));
    const QByteArray bytes = zip.finish();
    ASSERT_FALSE(bytes.isEmpty()) << zip.errorText().toStdString();
    QTemporaryDir dir;
    const QString path = enginetest::writeFile(dir, QStringLiteral("t.zip"), bytes);
    const QString script = QStringLiteral(
        "import sys, zipfile\n"
        "z = zipfile.ZipFile(sys.argv[1])\n"
        "for i in z.infolist(): print(i.filename, i.compress_type, z.read(i.filename).hex()[:8])\n");
    const QString listing = enginetest::runTool(QStringLiteral("python3"), {QStringLiteral("-c"), script, path});
    EXPECT_EQ(listing.split(u'\n', Qt::SkipEmptyParts),
              QStringList({QStringLiteral("a.xml 8 78787878"), QStringLiteral("media/b.jpeg 0 ffd87265")}));
}
