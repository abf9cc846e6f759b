/*
 * Runs ReportGenerator::generateReport end to end on small trees built from makeReportRoot, groups
 * and leaves, and checks what it writes. The fixture's dialogs.fileNames supplies the save
 * dialog's answer, and with none given the dialog counts as cancelled. The tests cover page order
 * and progress for a PDF, a description's template in the Bbsr text base, the cases that produce
 * nothing, and a number given twice in selectedindex.txt reported as a problem.
 */
#include "generationfixture.h"

#include "catalogue/measureindex.h"
#include "report/reporttree.h"

#include <gtest/gtest.h>

namespace {

// The key is the id with "k" in front ("awm5" gives "kawm5"); the template name is read as
// Latin-1.
std::unique_ptr<TreeLeaf> leaf(const QString &id, const QString &caption, const char *templateName)
{
    return std::make_unique<TreeLeaf>("k" + id, caption, QString::fromLatin1(templateName), id);
}

} // namespace

TEST(WholeReport, PagesInTreeOrderWithProgress)
{
    GenerationFixture f;
    ReportGenerator g = f.generator();
    auto root = makeReportRoot();
    auto *wall = static_cast<MyTree *>(root->append(std::make_unique<MyTree>("1", "Außenwand", "", "")));
    wall->append(leaf("awm5", "Kerndämmung", templates::isfp));
    root->append(leaf("f3", "Neue Fenster Dreifach-Wärmeschutzverglasung", templates::isfpDescription));
    // A custom text leaf takes the text's key as its caption and the value stored under it as its
    // id.
    const QString custom = f.state.customTexts.firstKey();
    root->append(leaf(f.state.customTexts.value(custom), custom, templates::rtfImport));
    // A group without leaves adds no page and no progress step.
    root->append(std::make_unique<MyTree>("2", "leere Gruppe", "", ""));
    root->append(leaf("fd1", "Zusatzdämmung (Umkehrdach)", templates::standardTwoColumns));

    QList<int> positions;
    int maximum = -1;
    ReportRunOptions options;
    options.titlePage = false;
    options.index = false;
    options.progressRange = [&](int m) { maximum = m; };
    options.progressValue = [&](int p) { positions << p; };
    const QString pdf = f.path("Export/bericht.pdf");
    f.dialogs.fileNames = {pdf};
    const auto outcome = g.generateReport(OutputMode::Pdf, *root, options);
    ASSERT_TRUE(outcome.produced) << outcome.error.toStdString();
    // Four leaves (awm5, f3, the custom text, fd1) give a maximum of 4; the empty group counts for
    // nothing.
    EXPECT_EQ(maximum, 4);
    EXPECT_EQ(positions, (QList<int>{1, 2, 3, 4, 0})) << "advanced per leaf, back to 0 at the end";

    // One page per entry here, in tree order; the measure pages are named
    // by their measures' titles.
    const QStringList pages = pdfText(pdf).split('\f', Qt::SkipEmptyParts);
    ASSERT_GE(pages.size(), 4);
    EXPECT_TRUE(pages[0].contains("Kerndämmung"));
    // The f3 leaf uses the description template, whose page is headed "Beschreibung Fenster/Tür"
    // rather than by the leaf's caption.
    EXPECT_TRUE(pages[1].contains("Beschreibung Fenster/Tür"));
    EXPECT_TRUE(pages.last().contains("Zusatzdämmung (Umkehrdach)"));
    // The footer's total equals the page count, so with 5 pages the last one reads "Seite 5 von
    // 5".
    EXPECT_TRUE(pages.last().contains(QString("Seite %1 von %1").arg(pages.size())));
}

TEST(WholeReport, DescriptionsKeepTheirTemplateInTheBbsrTextBase)
{
    GenerationFixture f;
    f.state.activeTextBase = Bbsr;
    ReportGenerator g = f.generator();
    auto root = makeReportRoot();
    root->append(leaf("f3", "Neue Fenster Dreifach-Wärmeschutzverglasung", templates::isfpDescription));
    ReportRunOptions options;
    options.titlePage = options.index = false;
    const QString rtf = f.path("Export/b.rtf");
    f.dialogs.fileNames = {rtf};
    ASSERT_TRUE(g.generateReport(OutputMode::Rtf, *root, options).produced);
    const QByteArray bytes = testsupport::readBytes(rtf);
    EXPECT_TRUE(bytes.startsWith("{\\rtf1"));
    // RTF writes "ü" as the escape \'fc, so the heading is searched in that form.
    EXPECT_TRUE(bytes.contains("Beschreibung Fenster/T\\'fcr"));
}

TEST(WholeReport, EmptyTreeAndCancelledDialogDoNothing)
{
    GenerationFixture f;
    ReportGenerator g = f.generator();
    auto root = makeReportRoot();
    root->append(std::make_unique<MyTree>("1", "Gruppe", "", ""));
    // The only group has no leaf, so nothing is generated and no preview opens.
    EXPECT_FALSE(g.generateReport(OutputMode::Preview, *root, {}).produced);
    EXPECT_TRUE(f.previews.isEmpty());

    static_cast<MyTree *>(root->childAt(0))->append(leaf("awm5", "Kerndämmung", templates::isfp));
    // No file name is queued, so the save dialog is cancelled and Export stays empty.
    EXPECT_FALSE(g.generateReport(OutputMode::Pdf, *root, {}).produced); // dialog cancelled
    EXPECT_TRUE(QDir(f.path("Export")).isEmpty());
    EXPECT_TRUE(g.generateReport(OutputMode::Preview, *root, {}).produced);
    EXPECT_EQ(f.previews.size(), 1);
}

// A number given twice in "selectedindex.txt": the first line counts, and
// the later one is named with its line; the command is not told "done" as
// though nothing were wrong.
TEST(WholeReport, ANumberGivenTwiceInTheIndexIsNamed)
{
    GenerationFixture f;
    const QString index = f.path("data/selectedindex.txt");
    QByteArray lines = testsupport::readBytes(index);
    // The new "4=awm2" lands right after "5=awm2", giving the file a second line for number 4.
    lines.replace("5=awm2\r\n", "5=awm2\r\n4=awm2\r\n");
    testsupport::writeBytes(index, lines);
    ReportGenerator g = f.generator();
    auto root = makeReportRoot();
    root->append(leaf("awm5", "Kerndämmung", templates::isfp));
    ReportRunOptions options;
    options.titlePage = false;
    options.index = false;
    f.dialogs.fileNames = {f.path("Export/bericht.pdf")};
    const GenerationOutcome outcome = g.generateReport(OutputMode::Pdf, *root, options);
    ASSERT_TRUE(outcome.produced);
    EXPECT_TRUE(outcome.incomplete());
    ASSERT_EQ(outcome.problems.size(), 1);
    EXPECT_TRUE(outcome.problems[0].contains("Zeile 6, steht die Nummer 4 ein zweites Mal (zuerst in Zeile 4)"))
        << outcome.problems[0].toStdString();
    // The duplicate is reported but ignored, so number 4 keeps the measure from its first line.
    EXPECT_EQ(measureIdOf(f.state, 4), "awm1") << "the first line counts";
}
