#include "generationfixture.h"

#include "engine/rtftestsupport.h"
#include "report/reporttree.h"

#include <gtest/gtest.h>

// The RTF of a whole report in a real word processor: LibreOffice lays it
// out on its own, and must start every page where our PDF starts one.
namespace {

int pdfPageCount(const QString &pdf)
{
    static const QRegularExpression pages(QStringLiteral("Pages:\\s+(\\d+)"));
    return pages.match(runTool("pdfinfo", {pdf})).captured(1).toInt();
}

std::unique_ptr<TreeLeaf> leaf(const QString &id, const QString &caption, const char *templateName)
{
    return std::make_unique<TreeLeaf>("k" + id, caption, QString::fromLatin1(templateName), id);
}

} // namespace

TEST(WholeReportRtf, WordProcessorStartsEveryPageOfThePdfWithItsFooter)
{
    GenerationFixture f;
    if (qEnvironmentVariableIsSet("BRIXTAL_KEEP_RTF"))
        f.root.setAutoRemove(false);
    ReportGenerator g = f.generator();
    // Measure pages of two templates and a custom text between them: each
    // page has its own footer, so each starts a section in the RTF.
    auto root = makeReportRoot();
    root->append(leaf("awm5", "Kerndämmung", templates::isfp));
    const QString custom = QStringLiteral("GEG-Anforderungen bei der Sanierung");
    ASSERT_TRUE(f.state.customTexts.contains(custom));
    root->append(
        std::make_unique<TreeLeaf>("kc", custom, QString::fromLatin1(templates::rtfImport), QString()));
    root->append(leaf("sd3", "Dämmung der Sparren", templates::isfp));
    root->append(leaf("f3", "Neue Fenster", templates::isfpDescription));
    root->append(leaf("ab1", "Heizung", templates::isfpDescription));
    ReportRunOptions options;
    options.titlePage = options.index = false;
    const QString pdf = f.path("Export/bericht.pdf");
    const QString rtf = f.path("Export/bericht.rtf");
    f.dialogs.fileNames = {pdf, rtf};
    ASSERT_TRUE(g.generateReport(OutputMode::Pdf, *root, options).produced);
    ASSERT_TRUE(g.generateReport(OutputMode::Rtf, *root, options).produced);

    QString error;
    const QString converted = rtftest::convertWithLibreOffice(rtf, "pdf", f.path("lo"), &error);
    ASSERT_FALSE(converted.isEmpty()) << error.toStdString();
    const int pages = pdfPageCount(pdf);
    ASSERT_GE(pages, 5);
    EXPECT_EQ(pdfPageCount(converted), pages);
    // Each page carries its footer with the page counters.
    const QStringList laidOut = pdfText(converted).split(u'\f', Qt::SkipEmptyParts);
    for (int page = 0; page < laidOut.size(); ++page)
        EXPECT_TRUE(laidOut[page].contains(QString("Seite %1 von %2").arg(page + 1).arg(pages)))
            << "page " << page + 1 << ":\n"
            << laidOut[page].toStdString();
    // And the measures begin on the pages where the PDF has them.
    const QStringList ours = pdfText(pdf).split(u'\f', Qt::SkipEmptyParts);
    for (const char *id : {"awm5", "sd3"}) {
        const auto pageOf = [id](const QStringList &texts) {
            for (int i = 0; i < texts.size(); ++i)
                if (wordsOf(texts[i]).contains(QString::fromLatin1(id)))
                    return i;
            return -1;
        };
        EXPECT_EQ(pageOf(laidOut), pageOf(ours)) << id;
    }
}
