/*
 * Tests the title and author that measure and report exports carry. measureDocumentInfo and
 * reportDocumentInfo are first checked directly against a title page. A single measure and a whole
 * report are then written as PDF and as RTF through GenerationFixture's generator. The PDF fields
 * are read back with pdfinfo and the RTF information group by its bytes. The measure's RTF is also
 * converted once to PDF by LibreOffice.
 */
#include "generationfixture.h"

#include "engine/rtftestsupport.h"
#include "generation/documentinfo.h"
#include "report/reporttree.h"

#include <gtest/gtest.h>

namespace {

// A field of pdfinfo's report ("Title", "Author").
QString pdfInfoField(const QString &pdf, const QString &field)
{
    // The pattern is anchored per line, so only a line starting with the field name matches; a
    // missing field gives an empty string. UTF-8 output keeps characters such as Ł intact.
    const QRegularExpression line("^" + field + ":\\s*(.*)$", QRegularExpression::MultilineOption);
    return line.match(runTool("pdfinfo", {"-enc", "UTF-8", pdf})).captured(1).trimmed();
}

// The author of a PDF: the document information's entry or, where the
// writer keeps it only in the XMP metadata, the creator named there.
QString pdfAuthor(const QString &pdf)
{
    const QString author = pdfInfoField(pdf, "Author");
    if (!author.isEmpty())
        return author;
    // Takes the first entry of the XMP creator list. Only the escaped ampersand is undone, so
    // "Jörg Weiß & Łukasz Nowak" compares equal to the title page's text.
    static const QRegularExpression creator("<dc:creator>\\s*<rdf:Seq>\\s*<rdf:li>([^<]*)</rdf:li>");
    return creator.match(runTool("pdfinfo", {"-meta", pdf})).captured(1).replace("&amp;", "&");
}

// The tests show how the fields are used: 0 and 1 make the report title's place, joined by a
// comma; 9 is the author, and 6 is the author when 9 is blank.
TitlePageData consultantTitlePage()
{
    TitlePageData data;
    data[0] = "Lindenallee 7";
    data[1] = "04109 Leipzig";
    data[6] = "Ingenieurbüro Łukasz & Söhne";
    data[9] = "Dipl.-Ing. Jörg Weiß";
    return data;
}

} // namespace

TEST(DocumentInfo, TitleFromMeasureOrReportAuthorFromTitlePage)
{
    const TitlePageData data = consultantTitlePage();
    // A measure's title is "name (id)", or just the name without an id, or just the id without a
    // name; an empty title page leaves the author empty.
    const struct {
        DocumentInfo info;
        QString title;
        QString author;
    } cases[] = {
        {measureDocumentInfo("Kerndämmung", "awm5", data), "Kerndämmung (awm5)", "Dipl.-Ing. Jörg Weiß"},
        {measureDocumentInfo("GEG-Anforderungen", "", data), "GEG-Anforderungen", "Dipl.-Ing. Jörg Weiß"},
        {measureDocumentInfo("", "awm5", {}), "awm5", ""},
        {reportDocumentInfo(data), "Mein Bericht – Lindenallee 7, 04109 Leipzig", "Dipl.-Ing. Jörg Weiß"},
        {reportDocumentInfo({}), "Mein Bericht", ""},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(c.info.title, c.title);
        EXPECT_EQ(c.info.author, c.author);
    }
    TitlePageData noPerson = data;
    // A lone space counts as no person named.
    noPerson[9] = " ";
    EXPECT_EQ(reportDocumentInfo(noPerson).author, "Ingenieurbüro Łukasz & Söhne")
        << "the company signs where no person is named";
}

TEST(DocumentInfo, SingleMeasureNamesItsPdfAndRtfAndWordProcessorsReadIt)
{
    GenerationFixture f;
    f.state.title = consultantTitlePage();
    // The ampersand and the non-Latin letters test the escaping in both the PDF and the RTF.
    f.state.title[9] = "Jörg Weiß & Łukasz Nowak";
    ReportGenerator g = f.generator();
    const QString pdf = f.path("Export/awm5.pdf");
    const QString rtf = f.path("Export/awm5.rtf");
    // The names are listed in the order of the two exports below.
    f.dialogs.fileNames = {pdf, rtf};
    ASSERT_TRUE(g.generateSingleMeasure(OutputMode::Pdf, "awm5", "Kerndämmung", {true, false, 10}).produced);
    ASSERT_TRUE(g.generateSingleMeasure(OutputMode::Rtf, "awm5", "Kerndämmung", {true, false, 10}).produced);
    EXPECT_EQ(pdfInfoField(pdf, "Title"), "Kerndämmung (awm5)");
    EXPECT_EQ(pdfAuthor(pdf), "Jörg Weiß & Łukasz Nowak");

    const QByteArray bytes = testsupport::readBytes(rtf);
    // The RTF writes the ä as a \' escape; the first 600 bytes, printed on failure, show the
    // header.
    EXPECT_TRUE(bytes.contains("{\\title Kernd\\'e4mmung (awm5)}")) << bytes.left(600).toStdString();
    // LibreOffice takes the RTF's document information into its own PDF.
    QString error;
    // The PDF that LibreOffice writes gets its title and author only from the RTF's information
    // group, so this checks that a word processor reads them.
    const QString converted = rtftest::convertWithLibreOffice(rtf, "pdf", f.path("lo"), &error);
    ASSERT_FALSE(converted.isEmpty()) << error.toStdString();
    EXPECT_EQ(pdfInfoField(converted, "Title"), "Kerndämmung (awm5)");
    EXPECT_EQ(pdfInfoField(converted, "Author"), "Jörg Weiß & Łukasz Nowak");
}

TEST(DocumentInfo, WholeReportIsMyReportOnTheObject)
{
    GenerationFixture f;
    f.state.title = consultantTitlePage();
    ReportGenerator g = f.generator();
    auto root = makeReportRoot();
    root->append(std::make_unique<TreeLeaf>("kawm5", "Kerndämmung", templates::isfp, "awm5"));
    ReportRunOptions options;
    // Without title page and index, the report holds only the single measure leaf.
    options.titlePage = options.index = false;
    const QString pdf = f.path("Export/bericht.pdf");
    const QString rtf = f.path("Export/bericht.rtf");
    f.dialogs.fileNames = {pdf, rtf};
    ASSERT_TRUE(g.generateReport(OutputMode::Pdf, *root, options).produced);
    ASSERT_TRUE(g.generateReport(OutputMode::Rtf, *root, options).produced);
    EXPECT_EQ(pdfInfoField(pdf, "Title"), "Mein Bericht – Lindenallee 7, 04109 Leipzig");
    EXPECT_EQ(pdfAuthor(pdf), "Dipl.-Ing. Jörg Weiß");
    const QByteArray bytes = testsupport::readBytes(rtf);
    // The en dash, ö and ß appear in the RTF as \' escapes, while the PDF above keeps them as
    // plain characters.
    EXPECT_TRUE(bytes.contains("{\\title Mein Bericht \\'96 Lindenallee 7, 04109 Leipzig}"));
    EXPECT_TRUE(bytes.contains("{\\author Dipl.-Ing. J\\'f6rg Wei\\'df}"));
}
