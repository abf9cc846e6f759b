/*
 * Exports prepared documents to RTF and checks the result in three ways: LibreOffice converts it
 * to text and PDF, the engine's own RTF reader reads it back into a QTextDocument, and the raw RTF
 * is searched for control words. Most tests share one two-page sample built from HTML text items,
 * a two-colour picture and page-counter footers, so the expected word list and the page and field
 * counts all follow from that sample. The other tests cover row grouping, escaping, a failed
 * write, empty items, how photos are embedded, and heading outline levels; the LibreOffice ones
 * also need pdftotext and pdfimages.
 */
#include "engine/prepareddocument.h"
#include "engine/rtf/rtfexport.h"
#include "engine/rtf/rtfitemrows.h"
#include "engine/rtf/rtfreader.h"
#include "engine/rtf/rtfwriter.h"
#include "enginetestsupport.h"
#include "rtftestsupport.h"
#include "support/testsupport.h"

#include <QImage>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextList>
#include <QTextTable>
#include <QUrl>
#include <gtest/gtest.h>

namespace {

using engine::PreparedDocument;
using engine::PreparedItem;
using engine::PreparedPage;

// Arial 10 is the default font, so text without a family of its own, such as the heading, reaches
// the RTF as Arial; the round-trip test expects that family.
std::shared_ptr<QTextDocument> htmlDocument(const QString &html)
{
    auto document = std::make_shared<QTextDocument>();
    document->setDefaultFont(QFont(QStringLiteral("Arial"), 10));
    document->setHtml(html);
    return document;
}

// from and to pick a part of the document to show, as the memo split over two pages does; the
// default of 0 and -1 is what the sample uses for a whole text. bandRow is what groupItemRows
// sorts items into rows by.
PreparedItem textItem(std::shared_ptr<QTextDocument> document, QRectF rect, int bandRow, int from = 0,
                      int to = -1)
{
    PreparedItem item;
    item.kind = PreparedItem::Kind::Text;
    item.rect = rect;
    item.bandRow = bandRow;
    item.text.document = std::move(document);
    item.text.fromPosition = from;
    item.text.toPosition = to;
    return item;
}

// The document already holds the filled-in text, while counterTemplate keeps the placeholders; the
// export is expected to write one PAGE and one NUMPAGES field from it, not the literal numbers.
PreparedItem counterItem(int page, QRectF rect)
{
    PreparedItem item =
        textItem(htmlDocument(QStringLiteral("<p align=right>Seite %1 von 2</p>").arg(page)), rect, 9);
    item.text.counterTemplate = QStringLiteral("Seite [PAGE#] von [TOTALPAGES#]");
    return item;
}

// Left half red, right half blue, 60 x 30 pixels: the 2:1 aspect shows how the picture is fitted
// into a frame, and the two colours show it arrives whole and unmirrored.
QImage twoColourImage()
{
    QImage image(60, 30, QImage::Format_RGB32);
    image.fill(Qt::red);
    for (int y = 0; y < 30; ++y)
        for (int x = 30; x < 60; ++x)
            image.setPixelColor(x, y, Qt::blue);
    return image;
}

// Two A4 pages: a heading, the first paragraph of a memo, two memos side by
// side, a picture; then a page of its own (text that flows over from the
// page before would flow on in Word, see rtfexportflow_test.cpp); a footer
// with page counters on each page.
PreparedDocument sampleDocument()
{
    // λ, ≤ and Ω lie outside Windows-1252 and the 2 is superscript, so this one memo exercises
    // both escape paths and a character format.
    const auto memo = htmlDocument(
        QStringLiteral("<p>Die Dämmung spart 20 % Heizenergie, kostet 120 € je m² und erreicht "
                       "λ = 0,035 W/(m<sup>2</sup>K) ≤ Ω-Grenze.</p><p>Zweiter Absatz auf Seite zwei.</p>"));
    // split is where the second paragraph starts: page one shows [0, split) and page two shows
    // from split to the end.
    const int split = memo->begin().next().position();
    PreparedDocument document;
    document.title = QStringLiteral("Bericht Müller");
    PreparedPage first;
    first.marginsMm = QMarginsF(20, 20, 20, 20);
    first.items.push_back(
        textItem(htmlDocument(QStringLiteral(
                     "<p><b><span style='font-size:14pt'>Außenwanddämmung – Übersicht</span></b></p>")),
                 QRectF(76, 76, 640, 30), 0));
    first.items.push_back(textItem(memo, QRectF(76, 120, 640, 40), 1, 0, split));
    first.items.push_back(
        textItem(htmlDocument(QStringLiteral("<p>Vorteile: <i>geringere</i> Heizkosten</p>")),
                 QRectF(76, 180, 300, 40), 2));
    first.items.push_back(textItem(htmlDocument(QStringLiteral("<p>Nachteile: höhere Investition</p>")),
                                   QRectF(400, 180, 316, 40), 2));
    PreparedItem picture;
    picture.kind = PreparedItem::Kind::Picture;
    picture.rect = QRectF(76, 240, 200, 150);
    picture.bandRow = 3;
    picture.picture.image = twoColourImage();
    first.items.push_back(picture);
    first.footer.push_back(counterItem(1, QRectF(76, 1040, 640, 20)));

    // Copying the first page keeps its margins and footer; only the items are replaced, and the
    // footer is then swapped for the page 2 counter.
    PreparedPage second = first;
    second.items.clear();
    // The second page reads a new document parsed from the memo's HTML; split still fits it
    // because the content is the same.
    second.items.push_back(textItem(htmlDocument(memo->toHtml()), QRectF(76, 76, 640, 20), 0, split));
    second.items.push_back(
        textItem(htmlDocument(QStringLiteral("<table border=1><tr><td>Bauteil</td><td>Kosten</td></tr>"
                                             "<tr><td>Dach</td><td>5.000 €</td></tr></table>")),
                 QRectF(76, 110, 640, 60), 1));
    second.items.push_back(
        textItem(htmlDocument(QStringLiteral("<p>Ende → Łódź ✓</p>")), QRectF(76, 180, 640, 20), 2));
    second.items.push_back(
        textItem(htmlDocument(QStringLiteral("<ul><li>Punkt A</li><li>Punkt B</li></ul>"
                                             "<ol><li>Erstens</li><li>Zweitens</li></ol>")),
                 QRectF(76, 210, 640, 80), 3));
    second.footer = {counterItem(2, QRectF(76, 1040, 640, 20))};
    document.pages = {first, second};
    return document;
}

// The footer counters are not in this list, and the superscript in m²K is flattened to a plain 2
// inside the word "W/(m2K)".
const QStringList kBodyWords = rtftest::wordsOf(QStringLiteral(
    "Außenwanddämmung – Übersicht Die Dämmung spart 20 % Heizenergie, kostet 120 € je m² und erreicht "
    "λ = 0,035 W/(m2K) ≤ Ω-Grenze. Vorteile: geringere Heizkosten Nachteile: höhere Investition "
    "Zweiter Absatz auf Seite zwei. Bauteil Kosten Dach 5.000 € Ende → Łódź ✓ Punkt A Punkt B Erstens "
    "Zweitens"));

QString readUtf8(const QString &path)
{
    return QString::fromUtf8(testsupport::readBytes(path));
}

} // namespace

TEST(RtfExport, wordOpensTheTextInReadingOrderWithPageFields)
{
    QTemporaryDir dir;
    // Setting this variable keeps the temporary folder, so the RTF and its conversions can be
    // opened by hand.
    if (qEnvironmentVariableIsSet("BRIXTAL_KEEP_RTF"))
        dir.setAutoRemove(false);
    const QString path = dir.filePath(QStringLiteral("bericht.rtf"));
    const engine::ExportResult written = engine::exportRtf(sampleDocument(), path);
    ASSERT_TRUE(written.ok) << written.errorMessage.toStdString();

    QString error;
    const QString text =
        rtftest::convertWithLibreOffice(path, QStringLiteral("txt:Text (encoded):UTF8"), dir.path(), &error);
    ASSERT_FALSE(text.isEmpty()) << error.toStdString();
    // LibreOffice writes the labels of list items into the text.
    QStringList words = rtftest::wordsOf(readUtf8(text));
    // Drops the bullets and "1."-style labels LibreOffice writes for list items, since kBodyWords
    // holds none.
    words.removeIf([](const QString &word) {
        return word == u"•" || QRegularExpression(QStringLiteral("^[0-9]+\\.$")).match(word).hasMatch();
    });
    EXPECT_EQ(words, kBodyWords);

    // The footer's fields count the pages in the word processor.
    const QString pdf = rtftest::convertWithLibreOffice(path, QStringLiteral("pdf"), dir.path(), &error);
    ASSERT_FALSE(pdf.isEmpty()) << error.toStdString();
    int exitCode = -1;
    const QString pdfText = enginetest::runTool(QStringLiteral("pdftotext"),
                                                {QStringLiteral("-layout"), pdf, QStringLiteral("-")}, &exitCode);
    ASSERT_EQ(exitCode, 0);
    EXPECT_TRUE(pdfText.contains(QStringLiteral("Seite 1 von 2"))) << pdfText.toStdString();
    EXPECT_TRUE(pdfText.contains(QStringLiteral("Seite 2 von 2"))) << pdfText.toStdString();
    // Page 1's footer comes before the second page's body text, so each page has its own counter.
    EXPECT_LT(pdfText.indexOf(QStringLiteral("Seite 1 von 2")),
              pdfText.indexOf(QStringLiteral("Zweiter Absatz")));
    // pdftotext ends each page with a form feed, so two of them mean two pages.
    EXPECT_EQ(pdfText.count(u'\f'), 2); // two pages
}

TEST(RtfExport, roundTripsThroughTheReaderWithFormatsTablesAndPictures)
{
    const QByteArray rtf = engine::rtfFromPreparedDocument(sampleDocument());
    // Every byte must be ASCII: any other character has to be written as an escape.
    for (char c : rtf)
        ASSERT_LT(static_cast<unsigned char>(c), 0x80) << "RTF must be 7-bit with escapes";
    QTextDocument document;
    ASSERT_TRUE(engine::readRtf(rtf, document).ok);
    // The picture appears in the plain text as U+FFFC, which is removed before the words are
    // compared.
    EXPECT_EQ(rtftest::wordsOf(document.toPlainText().remove(QChar::ObjectReplacementCharacter)), kBodyWords);

    QTextCursor heading = document.find(QStringLiteral("Außenwanddämmung"));
    EXPECT_EQ(heading.charFormat().fontWeight(), QFont::Bold);
    EXPECT_DOUBLE_EQ(heading.charFormat().fontPointSize(), 14);
    EXPECT_EQ(heading.charFormat().fontFamilies().toStringList(), QStringList{QStringLiteral("Arial")});
    QTextCursor squared = document.find(QStringLiteral("(m2"));
    // A cursor's charFormat is that of the character before its position; moving to the end of
    // "(m2" reads the format of the 2.
    squared.setPosition(squared.selectionEnd());
    EXPECT_EQ(squared.charFormat().verticalAlignment(), QTextCharFormat::AlignSuperScript);
    EXPECT_TRUE(document.find(QStringLiteral("geringere")).charFormat().fontItalic());
    // find returns a null cursor when nothing matches, so the footer text must not be in the body.
    EXPECT_EQ(document.find(QStringLiteral("Seite 2 von")).isNull(), true) << "footer text is no body text";

    // The memos that stood side by side are the two cells of one table row.
    QTextTable *table = document.find(QStringLiteral("Vorteile")).currentTable();
    // The two memos of band row 2 at x 76 and x 400 stand side by side, so they must come back as
    // cells of one two-column table.
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->columns(), 2);
    EXPECT_EQ(document.find(QStringLiteral("Nachteile")).currentTable(), table);
    EXPECT_EQ(table->cellAt(document.find(QStringLiteral("Nachteile")).position()).column(), 1);

    // Lists stay lists, each numbered on its own.
    QTextList *bullets = document.find(QStringLiteral("Punkt A")).currentList();
    ASSERT_NE(bullets, nullptr);
    EXPECT_EQ(bullets->format().style(), QTextListFormat::ListDisc);
    EXPECT_EQ(bullets->count(), 2);
    QTextList *numbers = document.find(QStringLiteral("Zweitens")).currentList();
    ASSERT_NE(numbers, nullptr);
    EXPECT_NE(numbers, bullets);
    EXPECT_EQ(numbers->format().style(), QTextListFormat::ListDecimal);
    EXPECT_EQ(numbers->itemText(document.find(QStringLiteral("Zweitens")).block()), QStringLiteral("2."));

    // A table of a rich text stays a table.
    QTextTable *richTable = document.find(QStringLiteral("Dach")).currentTable();
    ASSERT_NE(richTable, nullptr);
    EXPECT_EQ(richTable->rows(), 2);
    EXPECT_EQ(richTable->columns(), 2);
    EXPECT_EQ(richTable->cellAt(document.find(QStringLiteral("5.000")).position()).row(), 1);

    // The picture keeps its aspect inside its 200 x 150 frame: 200 x 100.
    QTextImageFormat image;
    // Keeps the last image fragment found; the sample holds just one picture.
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
        for (auto it = block.begin(); !it.atEnd(); ++it)
            if (it.fragment().charFormat().isImageFormat())
                image = it.fragment().charFormat().toImageFormat();
    ASSERT_TRUE(image.isValid());
    // 60 x 30 scaled into 200 x 150: min(200/60, 150/30) = 3.33, giving 200 x 100.
    EXPECT_NEAR(image.width(), 200, 0.1);
    EXPECT_NEAR(image.height(), 100, 0.1);
    const QImage pixels = document.resource(QTextDocument::ImageResource, QUrl(image.name())).value<QImage>();
    ASSERT_FALSE(pixels.isNull());
    // Five pixels in from the left must be red and five in from the right blue, matching
    // twoColourImage.
    EXPECT_EQ(pixels.pixelColor(5, pixels.height() / 2), QColor(Qt::red));
    EXPECT_EQ(pixels.pixelColor(pixels.width() - 5, pixels.height() / 2), QColor(Qt::blue));
}

TEST(RtfExport, startsASectionOnlyWhereThePageOrItsFooterChanges)
{
    PreparedDocument document = sampleDocument();
    QByteArray rtf = engine::rtfFromPreparedDocument(document);
    // Both sample pages are A4 portrait with the same footer, so no section break is written, one
    // \pagebb separates them, and one footer carries one PAGE and one NUMPAGES field.
    EXPECT_EQ(rtf.count("\\sect\\sectd"), 0);
    EXPECT_EQ(rtf.count("\\pagebb"), 1);
    EXPECT_EQ(rtf.count("{\\footer"), 1);
    EXPECT_EQ(rtf.count("{\\field{\\*\\fldinst PAGE }"), 1);
    EXPECT_EQ(rtf.count("{\\field{\\*\\fldinst NUMPAGES }"), 1);
    // 210 mm = 210 / 25.4 × 1440 ≈ 11906 twips, 297 mm ≈ 16838, and the 20 mm margin ≈ 1134.
    EXPECT_TRUE(rtf.contains("\\paperw11906\\paperh16838\\margl1134"));

    PreparedPage title; // a landscape page without footer
    // A landscape page without a footer in front forces one section break with \lndscpsxn, while
    // the two sample pages still share one section, one \pagebb and one footer.
    title.sizeMm = QSizeF(297, 210);
    title.items.push_back(textItem(htmlDocument(QStringLiteral("Titel")), QRectF(40, 40, 400, 30), 0));
    document.pages.insert(document.pages.begin(), title);
    rtf = engine::rtfFromPreparedDocument(document);
    EXPECT_EQ(rtf.count("\\sect\\sectd"), 1);
    EXPECT_EQ(rtf.count("\\lndscpsxn"), 1);
    EXPECT_EQ(rtf.count("\\pagebb"), 1);
    EXPECT_EQ(rtf.count("{\\footer"), 1);
}

TEST(RtfExport, escapesTextForWindows1252AndUnicode)
{
    const struct {
        QString text;
        QByteArray rtf;
    } cases[] = {
        {QStringLiteral("Äöü ß €"), "\\'c4\\'f6\\'fc \\'df \\'80"},
        {QStringLiteral("{a\\b}"), "\\{a\\\\b\\}"},
        {QStringLiteral("λ≤Ω"), "\\u955?\\u8804?\\u937?"},
        {QStringLiteral("😀"), "\\u-10179?\\u-8704?"},
        {QStringLiteral("a\tb\u2028c\u00a0d"), "a\\tab b\\line c\\~d"},
        {QStringLiteral("x\u0001\u0085y"), "xy"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(engine::rtf::escapeText(c.text), c.rtf) << c.text.toStdString();
}

TEST(RtfExport, groupsItemsOfOneBandRowThatStandSideBySide)
{
    const auto doc = htmlDocument(QStringLiteral("x"));
    // Row 1 has x 0–100 twice and x 200–300 once, which makes two columns, the left one holding
    // two items in y order. Row 2's items overlap in x (0–100 and 50–150), so they are not grouped
    // and become two rows of their own, four rows in all.
    const std::vector<PreparedItem> items = {
        textItem(doc, QRectF(0, 0, 100, 10), 0),    // alone
        textItem(doc, QRectF(0, 20, 100, 10), 1),   // left column, two items stacked
        textItem(doc, QRectF(200, 20, 100, 10), 1), // right column
        textItem(doc, QRectF(0, 40, 100, 10), 1),
        textItem(doc, QRectF(0, 60, 100, 10), 2), // stacked, overlapping: flow
        textItem(doc, QRectF(50, 80, 100, 10), 2),
    };
    const std::vector<engine::rtf::ItemRow> rows = engine::rtf::groupItemRows(items);
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[0].columns.size(), 1u);
    ASSERT_EQ(rows[1].columns.size(), 2u);
    // Rows hold pointers into items, so the vector must outlive the rows and must not be
    // reallocated while they are used.
    EXPECT_EQ(rows[1].columns[0].items, (std::vector<const PreparedItem *>{&items[1], &items[3]}));
    EXPECT_EQ(rows[1].columns[1].items, (std::vector<const PreparedItem *>{&items[2]}));
    EXPECT_EQ(rows[2].columns.front().items.front(), &items[4]);
    EXPECT_EQ(rows[3].columns.front().items.front(), &items[5]);
}

TEST(RtfExport, reportsAFileThatCannotBeWritten)
{
    QTemporaryDir dir;
    // The folder "fehlt" is never created, so the file cannot be opened and the message names both
    // the file and the missing folder.
    const QString path = dir.filePath(QStringLiteral("fehlt/bericht.rtf"));
    const engine::ExportResult written = engine::exportRtf(sampleDocument(), path);
    EXPECT_FALSE(written.ok);
    EXPECT_EQ(written.errorMessage, QStringLiteral("Die RTF-Datei konnte nicht geöffnet werden: %1\nGrund: der "
                                                   "Ordner \"%2\" existiert nicht.")
                                        .arg(testsupport::shown(path),
                                             testsupport::shown(dir.filePath(QStringLiteral("fehlt")))));
}

TEST(RtfExport, skipsItemsWithNothingToShow)
{
    PreparedDocument document;
    PreparedPage page;
    // A null document, a range 500–900 past the end of "weg", and a picture with neither image nor
    // bytes all give nothing to show; "bleibt" with a range up to 9999 is still written.
    page.items.push_back(textItem(nullptr, QRectF(40, 40, 100, 20), 0));
    page.items.push_back(textItem(htmlDocument(QStringLiteral("weg")), QRectF(40, 70, 100, 20), 1, 500, 900));
    PreparedItem emptyFrame; // a picture whose file was missing
    emptyFrame.kind = PreparedItem::Kind::Picture;
    emptyFrame.rect = QRectF(40, 100, 100, 100);
    emptyFrame.bandRow = 2;
    page.items.push_back(emptyFrame);
    page.items.push_back(
        textItem(htmlDocument(QStringLiteral("bleibt")), QRectF(40, 220, 100, 20), 3, 0, 9999));
    // The page appears twice, so "bleibt" appears twice and no \pict group is written.
    document.pages = {page, page};
    const QByteArray rtf = engine::rtfFromPreparedDocument(document);
    EXPECT_FALSE(rtf.contains("\\pict"));
    QTextDocument back;
    ASSERT_TRUE(engine::readRtf(rtf, back).ok);
    EXPECT_EQ(rtftest::wordsOf(back.toPlainText()), QStringList({"bleibt", "bleibt"}));
}

namespace {

// A picture item as the layout prepares it from a file: the file's bytes
// and the pixel size to show it at.
PreparedItem photoItem(const QByteArray &bytes, QSize pixelSize, QRectF rect, int bandRow)
{
    PreparedItem item;
    item.kind = PreparedItem::Kind::Picture;
    item.rect = rect;
    item.bandRow = bandRow;
    // The file's own bytes; with pixelSize they decide whether the JPEG goes in as it is or is
    // reduced first.
    item.picture.encoded = engine::PictureBytes::inMemory(bytes);
    item.picture.pixelSize = pixelSize;
    return item;
}

// The bytes of every {\pict ...} group of blip kind, in order.
QList<QByteArray> pictureBytes(const QByteArray &rtf, const QByteArray &blip)
{
    QList<QByteArray> found;
    // Matches {\pict\<blip> and the control words that follow up to a space or line end, then the
    // hex data broken over lines up to the closing brace; the line breaks are removed before the
    // hex is decoded.
    const QRegularExpression group(QStringLiteral("\\{\\\\pict\\\\%1[^ \\r\\n]*([0-9a-f\\r\\n]+)\\}")
                                       .arg(QString::fromLatin1(blip)));
    for (const auto &match : group.globalMatch(QString::fromLatin1(rtf)))
        found.append(QByteArray::fromHex(match.captured(1).remove(u'\r').remove(u'\n').toLatin1()));
    return found;
}

} // namespace

// A JPEG photo within the resolution limit goes into the RTF as its own
// bytes; a larger one is reduced once to the limit, still as JPEG; pictures
// that are no JPEG stay lossless PNG. Our reader and LibreOffice show all.
TEST(RtfExport, writesPhotosAsTheirJpegBytesAndOtherPicturesAsPng)
{
    const QByteArray photo = testsupport::readBytes(testsupport::fixture(QStringLiteral("engine/as.jpg")));
    ASSERT_EQ(QImage::fromData(photo).size(), QSize(800, 600));
    PreparedDocument document;
    PreparedPage page;
    // Shown at its full 800 x 600, the photo is expected to keep its bytes; the same file at 278 x
    // 208 is expected to be reduced and encoded again.
    page.items.push_back(photoItem(photo, QSize(800, 600), QRectF(40, 40, 400, 300), 0));
    page.items.push_back(photoItem(photo, QSize(278, 208), QRectF(40, 360, 200, 100), 1));
    PreparedItem drawing;
    drawing.kind = PreparedItem::Kind::Picture;
    drawing.rect = QRectF(40, 480, 200, 150);
    drawing.bandRow = 2;
    drawing.picture.image = twoColourImage();
    page.items.push_back(drawing);
    document.pages = {page};

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("fotos.rtf"));
    const engine::ExportResult written = engine::exportRtf(document, path);
    ASSERT_TRUE(written.ok) << written.errorMessage.toStdString();
    const QByteArray rtf = testsupport::readBytes(path);
    QString error;

    const QList<QByteArray> jpegs = pictureBytes(rtf, "jpegblip");
    ASSERT_EQ(jpegs.size(), 2);
    EXPECT_EQ(jpegs.at(0), photo);
    // At 15 twips per layout unit, the 400 x 300 frame becomes \picwgoal6000 and \pichgoal4500.
    EXPECT_TRUE(rtf.contains("\\jpegblip\\picw800\\pich600\\picwgoal6000\\pichgoal4500"));
    EXPECT_NE(jpegs.at(1), photo);
    EXPECT_EQ(QImage::fromData(jpegs.at(1), "JPEG").size(), QSize(278, 208));
    EXPECT_TRUE(rtf.contains("\\jpegblip\\picw278\\pich208"));
    ASSERT_EQ(pictureBytes(rtf, "pngblip").size(), 1);
    EXPECT_EQ(QImage::fromData(pictureBytes(rtf, "pngblip").at(0), "PNG").pixelColor(5, 5), QColor(Qt::red));
    // Hex doubles the bytes; line ends and control words add little.
    EXPECT_LT(rtf.size(), qsizetype(2.2 * (photo.size() + jpegs.at(1).size())) + 4000);

    QTextDocument back;
    ASSERT_TRUE(engine::readRtf(rtf, back).ok);
    QList<QSize> sizes;
    for (QTextBlock block = back.begin(); block.isValid(); block = block.next())
        for (auto it = block.begin(); !it.atEnd(); ++it)
            if (it.fragment().charFormat().isImageFormat()) {
                const QTextImageFormat image = it.fragment().charFormat().toImageFormat();
                sizes.append(back.resource(QTextDocument::ImageResource, QUrl(image.name())).value<QImage>().size());
            }
    // The reader gives back all three pictures at their pixel sizes, in page order.
    EXPECT_EQ(sizes, QList<QSize>({QSize(800, 600), QSize(278, 208), QSize(60, 30)}));

    const QString pdf = rtftest::convertWithLibreOffice(path, QStringLiteral("pdf"), dir.path(), &error);
    ASSERT_FALSE(pdf.isEmpty()) << error.toStdString();
    int exitCode = -1;
    // pdfimages -list starts with two header lines, which are skipped; columns 3 and 4 of each
    // remaining line are the width and height.
    const QStringList images = enginetest::runTool(QStringLiteral("pdfimages"), {QStringLiteral("-list"), pdf}, &exitCode)
                                   .split(u'\n', Qt::SkipEmptyParts)
                                   .mid(2);
    ASSERT_EQ(exitCode, 0);
    QStringList shown;
    for (const QString &line : images) {
        const QStringList columns = line.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
        if (columns.size() > 4)
            shown.append(columns.at(3) + u'x' + columns.at(4));
    }
    EXPECT_EQ(shown, QStringList({"800x600", "278x208", "60x30"}));
}

// Headings keep their level on the way through RTF: a heading memo's
// paragraph carries \outlinelevel (Word's navigation pane and its PDF
// export see it), and the reader gives it back as the heading level.
TEST(RtfExport, headingsCarryTheirOutlineLevelBothWays)
{
    QTemporaryDir dir;
    engine::Report report;
    enginetest::loadXml(report, dir,
                        enginetest::pageTemplate(
                            "<masterdata name=\"M\" height=\"80\">"
                            "<memo name=\"MemoTitel\" role=\"h1\" width=\"400\">Außenwand</memo>"
                            "<memo name=\"MemoAbschnitt\" role=\"h2\" top=\"30\" width=\"400\">Kurzbeschreibung</memo>"
                            "<memo name=\"MemoText\" top=\"60\" width=\"400\">Fließtext</memo></masterdata>"));
    ASSERT_TRUE(report.prepare());
    const QByteArray rtf = engine::rtfFromPreparedDocument(report.preparedDocument());
    // Returns the RTF from the last \pard before the text up to the text itself, which is that
    // paragraph's settings; it returns empty when the text is not found.
    const auto paragraphOf = [&rtf](const QByteArray &text) {
        const qsizetype at = rtf.indexOf(text);
        return at < 0 ? QByteArray() : rtf.mid(rtf.lastIndexOf("\\pard", at), at - rtf.lastIndexOf("\\pard", at));
    };
    // ß is written as \'df, so the escaped form is what is searched for.
    EXPECT_TRUE(paragraphOf("Au\\'dfenwand").contains("\\outlinelevel0")) << rtf.toStdString();
    EXPECT_TRUE(paragraphOf("Kurzbeschreibung").contains("\\outlinelevel1"));
    EXPECT_FALSE(paragraphOf("Flie\\'dftext").contains("\\outlinelevel"));

    QTextDocument read;
    ASSERT_TRUE(engine::readRtf(rtf, read).ok);
    QStringList headings;
    for (QTextBlock block = read.begin(); block.isValid(); block = block.next())
        if (block.blockFormat().headingLevel() > 0)
            headings << QStringLiteral("%1 %2").arg(block.blockFormat().headingLevel()).arg(block.text());
    EXPECT_EQ(headings, QStringList({"1 Außenwand", "2 Kurzbeschreibung"}));
}
