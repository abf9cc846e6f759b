/*
 * Tests the title page and the index of a generated report. It checks how indexSource turns tree
 * leaves into entry text and how extraIndexPages counts the extra index pages. It also runs whole
 * PDF and RTF exports. The PDF is read back with the pdftotext tool. Each index line is then
 * matched against the first page that holds the marker word of its text. CustomReport builds trees
 * of custom RTF texts, each carrying a unique "TextmarkeN". expectTrueNumbers requires every
 * caption's index number to equal the page where its marker first appears. group and leaf build
 * the trees, and the tests add catalogue groups and measures where needed.
 */
#include "generationfixture.h"

#include "engine/rtf/rtfexport.h"
#include "generation/isfppages.h"
#include "generation/titleindexpages.h"
#include "report/reporttree.h"

#include <QRegularExpression>
#include <QTextBlock>
#include <QTextLayout>
#include <gtest/gtest.h>

namespace {

// The key, or the caption when no key is given, goes first; the new node is returned as a MyTree
// so more can be appended below it.
MyTree *group(MyTree *parent, const QString &caption, const QString &key = {})
{
    return static_cast<MyTree *>(
        parent->append(std::make_unique<MyTree>(key.isEmpty() ? caption : key, caption, "", "")));
}

// The caption is passed twice; the template name and id decide which page builder and content the
// leaf gets.
TreeItem *leaf(MyTree *parent, const QString &caption, const char *templateName, const QString &id)
{
    return parent->append(std::make_unique<TreeLeaf>(caption, caption, QString::fromLatin1(templateName), id));
}

// The pages of a PDF as pdftotext lays them out (columns kept on their lines).
QStringList pdfPages(const QString &pdf)
{
    // One string per page, split at the form feeds pdftotext writes between pages; list index i is
    // page i + 1.
    return runTool("pdftotext", {"-layout", pdf, "-"}).split('\f');
}

// Index lines of the given pages: caption (without its leader) to number.
QMap<QString, int> indexNumbers(const QStringList &pages)
{
    // Matches an indented line whose caption runs lazily up to a leader of two or more dots,
    // followed by a page number at the end. For example, "   Eigener Text 1 ....... 3" gives
    // "Eigener Text 1" mapped to 3. A caption found twice keeps its later number.
    static const QRegularExpression line(R"(^\s+(\S.*?)\.{2,}\s+(\d+)\s*$)");
    QMap<QString, int> numbers;
    for (const QString &page : pages)
        for (const QString &l : page.split('\n')) {
            const auto m = line.match(l);
            if (m.hasMatch())
                numbers.insert(m.captured(1).trimmed(), m.captured(2).toInt());
        }
    return numbers;
}

// The 1-based number of the first page that contains the word, 0 if none.
int firstPageWith(const QStringList &pages, const QString &word)
{
    // The word boundaries keep "Textmarke1" from matching inside "Textmarke10", where no boundary
    // falls between the 1 and the 0.
    const QRegularExpression pattern("\\b" + QRegularExpression::escape(word) + "\\b");
    for (int i = 0; i < pages.size(); ++i)
        if (pages[i].contains(pattern))
            return i + 1;
    return 0;
}

// A whole report of custom texts only (cheap to prepare): one group per
// category, each text saying its own number; text `longText` runs over
// several pages.
struct CustomReport {
    // Held by reference: the fixture must outlive the report built on it.
    GenerationFixture &f;
    std::unique_ptr<MyTree> root = makeReportRoot();
    // In creation order, so captions[i] belongs to the marker "Textmarke" followed by i + 1.
    QStringList captions;

    CustomReport(GenerationFixture &fixture, int groups, int perGroup, int longText = -1)
        : f(fixture)
    {
        f.state.title = defaultTitlePageData(f.state.dirs.program);
        // n counts texts across all groups from 0, so numbering runs on from group to group: with
        // 3 per group, group 2 starts at "Eigener Text 4".
        int n = 0;
        for (int g = 0; g < groups; ++g) {
            MyTree *custom = group(root.get(), QString("Eigene Gruppe %1").arg(g + 1));
            for (int i = 0; i < perGroup; ++i, ++n) {
                const QString caption = QString("Eigener Text %1").arg(n + 1);
                const QString base = QString("text%1").arg(n + 1);
                QString body = QString("Textmarke%1 ").arg(n + 1);
                // longText is compared with this global index; the default -1 never matches.
                // CustomReport(f, 2, 3, 1) makes "Eigener Text 2" the long one.
                if (n == longText)
                    body += QString("Ein langer Absatz, der sich über mehrere Seiten zieht. ").repeated(400);
                // A minimal RTF document in Arial, where \fs20 counts half-points and so gives 10
                // pt. The body is written as Latin-1 because the document declares \ansi.
                testsupport::writeBytes(f.path("customRTFs/" + base + ".rtf"),
                                        "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0\\fs20 " + body.toLatin1() + "\\par}");
                // Maps the caption to the file's base name, which the leaf also uses as its id.
                f.state.customTexts.insert(caption, base);
                leaf(custom, caption, templates::rtfImport, base);
                captions << caption;
            }
        }
    }

    QStringList exportPdf(bool title = true)
    {
        ReportGenerator g = f.generator();
        ReportRunOptions options;
        options.titlePage = title;
        const QString pdf = f.path("Export/bericht.pdf");
        QFile::remove(pdf); // a new file each time: no question about replacing it
        // The fixture's dialog answers the save question with this path.
        f.dialogs.fileNames = {pdf};
        const GenerationOutcome outcome = g.generateReport(OutputMode::Pdf, *root, options);
        // EXPECT rather than ASSERT, so the pages are still read back and returned.
        EXPECT_TRUE(outcome.produced) << outcome.error.toStdString();
        return pdfPages(pdf);
    }
};

// Every caption's index number is the page on which its text begins.
void expectTrueNumbers(const QStringList &pages, const QStringList &captions)
{
    const QMap<QString, int> numbers = indexNumbers(pages);
    // Every caption must give exactly one parsed index line, so stray or missing lines fail here.
    // The first page is printed to help when they do.
    ASSERT_EQ(numbers.size(), captions.size()) << pages.first().toStdString();
    for (int i = 0; i < captions.size(); ++i) {
        SCOPED_TRACE(captions[i].toStdString());
        // Relies on captions[i] having been written with the marker i + 1.
        EXPECT_EQ(numbers.value(captions[i]), firstPageWith(pages, QString("Textmarke%1").arg(i + 1)));
    }
}

} // namespace

TEST(IndexSource, CategoriesAreTheNineBelowTheCatalogueGroup)
{
    auto root = makeReportRoot();
    // The catalogue group carries the key "0"; its direct children are the categories.
    MyTree *catalogue = group(root.get(), "Maßnahmenkatalog", "0");
    MyTree *wall = group(catalogue, "Außenwand", "1");
    // WDVS sits two groups below Außenwand and is still filed under that category.
    leaf(group(group(wall, "Massivbauweise", "8"), "ungedämmt", "10"), "WDVS", templates::isfp, "awm2");
    leaf(wall, "Kerndämmung", templates::isfp, "awm5");
    MyTree *roof = group(catalogue, "Steildach", "38");
    leaf(roof, "Zwischensparrendämmung", templates::standardTwoColumns, "sd1");
    // Not a category: the caption of one, but not below the catalogue group.
    MyTree *elsewhere = group(root.get(), "Außenwand");
    leaf(elsewhere, "Ohne Kategorie", templates::isfp, "x");
    leaf(group(root.get(), "Anhang"), "Impressum", templates::rtfImport, "impressum");

    EXPECT_TRUE(isCategoryNode(*root, wall));
    EXPECT_FALSE(isCategoryNode(*root, elsewhere));
    EXPECT_FALSE(isCategoryNode(*root, catalogue));
    EXPECT_EQ(indexSource(*root, root.get()),
              "WDVS!!!iSFP.fr3???Außenwand===\n\n"
              "Kerndämmung!!!iSFP.fr3???Außenwand===\n\n"
              "Zwischensparrendämmung!!!Standard.fr3???Steildach===\n\n"
              "Impressum!!!RTF_Import.fr3???Anhang===\n\n");
    // Starting at one category yields only the leaves below it.
    EXPECT_EQ(indexSource(*root, roof), "Zwischensparrendämmung!!!Standard.fr3???Steildach===\n\n");
}

TEST(IndexSource, ExtraPagesByLineCount)
{
    // One category: its entries plus two lines for the heading.
    const struct {
        int entries;
        int extra;
    } cases[] = {{27, 0}, {28, 1}, {56, 1}, {57, 2}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.entries);
        QString source;
        for (int i = 0; i < c.entries; ++i)
            source += QString("M%1!!!iSFP.fr3???Außenwand===\n\n").arg(i);
        EXPECT_EQ(extraIndexPages(source), c.extra);
    }
    // Three entries in two categories, with K1 appearing twice, stay on one page.
    EXPECT_EQ(extraIndexPages("A!!!t???K1===\n\nB!!!t???K2===\n\nC!!!t???K1===\n\n"), 0);
    EXPECT_EQ(extraIndexPages(""), 0);
}

TEST(TitleAndIndex, NumbersAreThePagesWhereEntriesReallyBegin)
{
    // Two categories; the second text spans several pages, which a fixed
    // number of pages per template would not foresee.
    GenerationFixture f;
    // Two groups of three texts, where the second text runs over several pages.
    CustomReport report(f, 2, 3, 1);
    const QStringList pages = report.exportPdf();
    EXPECT_TRUE(pages[0].contains("Max und Mara Mustermann")) << "title page first";
    EXPECT_TRUE(pages[1].contains("Inhaltsverzeichnis")) << "then the index";
    EXPECT_EQ(pages[1].count("Eigene Gruppe 1:"), 1) << "each heading once";
    EXPECT_EQ(pages[1].count("Eigene Gruppe 2:"), 1);
    expectTrueNumbers(pages, report.captions);
    // Text 3 begins more than one page after text 2, because text 2 spans pages.
    EXPECT_GT(indexNumbers(pages).value("Eigener Text 3") - indexNumbers(pages).value("Eigener Text 2"), 1);
}

TEST(TitleAndIndex, LongIndexesKeepTrueNumbers)
{
    for (const int entries : {40, 60}) {
        SCOPED_TRACE(entries);
        GenerationFixture f;
        // 40 entries give four groups of 10 and 60 give four of 15; the sixth text is the long
        // one.
        CustomReport report(f, 4, entries / 4, 5);
        const QStringList withTitle = report.exportPdf(true);
        expectTrueNumbers(withTitle, report.captions);
        // Pages before the first text, less the title page. With the index on pages 2 and 3, the
        // first text is on page 4, and 4 - 2 = 2 index pages.
        const int indexPages = firstPageWith(withTitle, "Textmarke1") - 2;
        // With 2 heading lines per category, 40 entries give 48 lines, more than the 29 of one
        // page. 60 entries give 68, more than 58, so they need a third page.
        EXPECT_EQ(indexPages, entries == 40 ? 2 : 3);
        // Without a title page every number must still match.
        expectTrueNumbers(report.exportPdf(false), report.captions);
    }
}

TEST(TitleAndIndex, MeasureSpanningPagesAtTheLargestFont)
{
    for (const int size : {10, 12}) {
        SCOPED_TRACE(size);
        GenerationFixture f;
        f.state.print.fontSize = size;
        // One long custom text comes first, so the measures after it start well past page 4.
        CustomReport custom(f, 1, 1, 0); // first a text of several pages
        MyTree *root = custom.root.get();
        MyTree *catalogue = group(root, "Maßnahmenkatalog", "0");
        const QStringList ids = {"awm5", "awm2", "sd1", "fd1", "og1"};
        leaf(group(catalogue, "Außenwand", "1"), "Kerndämmung", templates::isfp, "awm5");
        // WDVS goes into the Außenwand group, the catalogue's first child, next to Kerndämmung.
        leaf(static_cast<MyTree *>(catalogue->childAt(0)), "WDVS", templates::isfp, "awm2");
        leaf(group(catalogue, "Steildach", "38"), "Zwischensparrendämmung", templates::isfp, "sd1");
        leaf(group(catalogue, "Flachdach", "58"), "Umkehrdach", templates::isfp, "fd1");
        leaf(group(catalogue, "oberste Geschossdecke", "90"), "Oberste Geschossdecke", templates::isfp, "og1");
        ReportRunOptions options;
        const QString pdf = f.path("Export/m.pdf");
        f.dialogs.fileNames = {pdf};
        ASSERT_TRUE(f.generator().generateReport(OutputMode::Pdf, *root, options).produced);
        const QStringList pages = pdfPages(pdf);
        const QMap<QString, int> numbers = indexNumbers(pages);
        const QStringList captions = {"Kerndämmung", "WDVS", "Zwischensparrendämmung", "Umkehrdach",
                                      "Oberste Geschossdecke"};
        // The five measures plus the one custom text.
        ASSERT_EQ(numbers.size(), captions.size() + 1) << pages[1].toStdString();
        // Page 1 is the title and page 2 the index, so the first text begins on page 3.
        EXPECT_EQ(numbers.value("Eigener Text 1"), 3);
        EXPECT_GT(numbers.value("Kerndämmung"), 4) << "the text before took several pages";
        for (int i = 0; i < ids.size(); ++i) {
            SCOPED_TRACE(ids[i].toStdString());
            // The measure's heading names it at the top of its first page
            // only; the index before names the entries by their own captions.
            const QString heading = captionOfMeasure(f.state, f.catalogue, ids[i]);
            ASSERT_FALSE(heading.isEmpty());
            int headed = 0;
            // Scans forward from the custom text's page, stopping at the first page whose
            // whitespace-collapsed text holds the measure's heading. That page must equal the
            // measure's index number.
            for (int page = numbers.value("Eigener Text 1"); page <= pages.size() && !headed; ++page)
                if (pages[page - 1].simplified().contains(heading))
                    headed = page;
            EXPECT_EQ(numbers.value(captions[i]), headed) << heading.toStdString();
        }
    }
}

TEST(TitleAndIndex, LongCaptionsStayOnOneLine)
{
    GenerationFixture f;
    auto root = makeReportRoot();
    MyTree *custom = group(root.get(), "Eigene Texte");
    // One that fits with a short leader, one too long for any line.
    const QString longCaption =
        "Erneuerung schadhafter Gefachdämmung und vorgehängte hinterlüftete Fassade (VHF)";
    // The sentence three times over, far longer than any index line.
    const QString tooLong = QString("Sehr lange Überschrift eines eigenen Textes ").repeated(3).trimmed();
    for (const QString &caption : {longCaption, tooLong})
        leaf(custom, caption, templates::rtfImport, "x");
    // Clears the prepared pages, so the index page built below is page 0 of the prepared document.
    f.report.clearPreparedPages();
    FrontMatterContext ctx{f.state, f.report, f.access,
                           [&](const QString &file) { f.generator().loadTemplate(file); }};
    IndexLines lines;
    // Two entries fit on one index page, so exactly one page is prepared.
    ASSERT_EQ(prepareIndexPage(ctx, indexEntries(*root, root.get()), {0, 0}, 2, &lines), 1);
    const engine::PreparedItem *column = nullptr;
    for (const auto &item : f.report.preparedDocument().pages[0].items)
        if (item.name == "MemoEintraege")
            column = &item;
    ASSERT_TRUE(column);
    const QTextDocument &text = *column->text.document;
    // entryBlocks holds the block number of each entry within the entries column's document.
    const QTextBlock firstBlock = text.findBlockByNumber(lines.entryBlocks[0]);
    const QTextBlock secondBlock = text.findBlockByNumber(lines.entryBlocks[1]);
    // Read as a reader gets it: without the hyphenation's break points.
    const QString first = firstBlock.text().remove(QChar::SoftHyphen);
    const QString second = secondBlock.text().remove(QChar::SoftHyphen);
    // The leader stands a blank after the caption (indexleaders.h).
    EXPECT_TRUE(first.startsWith("   " + longCaption + " ..")) << first.toStdString();
    EXPECT_TRUE(second.startsWith("   Sehr lange Überschrift")) << second.toStdString();
    // The too-long caption is cut with an ellipsis, and the leader still follows it.
    EXPECT_TRUE(second.contains("… ..")) << second.toStdString();
    // Each entry, leader included, must lay out as one line.
    for (const QTextBlock &block : {firstBlock, secondBlock})
        EXPECT_EQ(block.layout()->lineCount(), 1) << block.text().toStdString();
}

TEST(TitleAndIndex, RtfIndexNumbersArePageReferencesToBookmarks)
{
    GenerationFixture f;
    CustomReport report(f, 2, 2, 0);
    ReportRunOptions options;
    const QString rtf = f.path("Export/bericht.rtf");
    f.dialogs.fileNames = {rtf};
    ASSERT_TRUE(f.generator().generateReport(OutputMode::Rtf, *report.root, options).produced);
    const QString text = QString::fromLatin1(testsupport::readBytes(rtf));
    for (int i = 1; i <= 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(text.contains(QString("{\\*\\bkmkstart _Eintrag%1}").arg(i)));
        // In the RTF text the field switch reads \\h, because the backslash is escaped inside the
        // field instruction.
        EXPECT_TRUE(text.contains(QString("PAGEREF _Eintrag%1 \\\\h").arg(i)));
    }
    EXPECT_TRUE(text.contains("{\\*\\bkmkstart _Titelseite}"));
    EXPECT_TRUE(text.contains("{\\*\\bkmkstart _Kategorie2}"));

    // The prepared document carries the same anchors for the PDF outline,
    // and links from the index lines to them.
    const engine::PreparedDocument &document = f.report.preparedDocument();
    QStringList outline;
    for (const auto &a : document.anchors)
        outline << QString("%1%2@%3").arg(QString(a.level * 2, ' '), a.title).arg(a.page + 1);
    EXPECT_EQ(outline.mid(0, 4), (QStringList{"Titelseite@1", "Inhaltsverzeichnis@2", "Eigene Gruppe 1@3",
                                               "  Eigener Text 1@3"}));
    // One link for each of the four entries.
    ASSERT_EQ(document.links.size(), 4u);
    // Page numbers here are 0-based, so page 1 is the second page, the index.
    EXPECT_EQ(document.links[0].page, 1);
    EXPECT_EQ(document.links[0].anchor, "_Eintrag1");
    EXPECT_LT(document.links[0].rect.top(), document.links[1].rect.top());
    // Each link covers its line of the index on the page, no more.
    for (const engine::PreparedLink &link : document.links) {
        const engine::PreparedPage &page = document.pages.at(size_t(link.page));
        const auto entries = std::find_if(page.items.begin(), page.items.end(),
                                          [](const engine::PreparedItem &i) { return i.name == "MemoEintraege"; });
        ASSERT_NE(entries, page.items.end());
        EXPECT_GE(link.rect.top(), entries->rect.top());
        // The small tolerance allows for rounding at the bottom edge of the column.
        EXPECT_LE(link.rect.bottom(), entries->rect.bottom() + 0.01);
        EXPECT_GT(link.rect.height(), 10);
        // The entries are set in 10 pt, so a line's height falls between 10 and 20.
        EXPECT_LT(link.rect.height(), 20) << "one line of 10 pt";
    }
}

TEST(TitleAndIndex, TitlePageTakesThePictureOnlyWhenChosen)
{
    GenerationFixture f;
    // The fixture folder stands as the program folder, so the default title data points to the
    // sample picture there.
    f.state.dirs.program = f.path("");
    f.state.title = defaultTitlePageData(f.state.dirs.program);
    // With the salutation empty, the client's text starts with an empty line and so keeps four
    // lines.
    f.state.title[2] = ""; // no salutation: the client's text still has four lines
    FrontMatterContext ctx{f.state, f.report, f.access,
                           [&](const QString &file) { f.generator().loadTemplate(file); }};
    prepareTitlePage(ctx);
    EXPECT_EQ(f.report.findObject("MemoAuftraggeber")->text,
              "\nMax und Mara Mustermann\nMusterstraße 102\n12345 Musterort");
    EXPECT_EQ(f.report.findObject("MemoObjekt")->text, "Musterstrasse 101\n12345 Musterort");
    EXPECT_EQ(f.report.findObject("MemoErsteller")->text,
              "Ingenieurbüro Musterbüro\nMusterstraße 103\n12345 Musterort\nMax Musterberater Dipl.-Ing. (FH)");
    // The default picture path leaves the template's own picture link in place.
    EXPECT_EQ(f.report.findObject("PictureObjekt")->fileLink, f.path("images/Muster.jpg"))
        << "the sample picture keeps the template's, beside the templates";

    f.state.title[TitlePageData::kPicturePath] = f.path("fehlt.jpg");
    prepareTitlePage(ctx);
    // A chosen picture is linked even when the file is missing; the generation run reports it
    // later (see AMissingTitlePictureIsNamed).
    EXPECT_EQ(f.report.findObject("PictureObjekt")->fileLink, f.path("fehlt.jpg"));
}

TEST(TitleAndIndex, IndexTemplateKeepsNumbersLevelWithEntries)
{
    GenerationFixture f;
    f.generator().loadTemplate(templates::index);
    const engine::TemplateObject *entries = f.report.findObject("MemoEintraege");
    const engine::TemplateObject *numbers = f.report.findObject("MemoZahlen");
    const engine::TemplateObject *check = f.report.findObject("MemoCheck");
    ASSERT_TRUE(entries && numbers && check);
    f.report.setMemoText("MemoEintraege", "X");
    const qreal line = *f.report.memoNeededHeight("MemoEintraege");
    // The numbers memo sits exactly one text line above the entries memo.
    EXPECT_NEAR(entries->rect.top() - numbers->rect.top(), line, 0.01) << "one line higher, exactly";
    // The measuring memo matches the entries memo in width and font size, so its heights hold for
    // the entries.
    EXPECT_EQ(check->rect.width(), entries->rect.width());
    EXPECT_EQ(check->font.pointSize, entries->font.pointSize);
    EXPECT_EQ(numbers->font.pointSize, entries->font.pointSize);
    // One line stays below 22 and two lines reach it, the threshold at which the leader treats an
    // entry as two lines.
    EXPECT_LT(line, 22);
    f.report.setMemoText("MemoEintraege", "X\nX");
    EXPECT_GE(*f.report.memoNeededHeight("MemoEintraege"), 22) << "the leader's two-line threshold";
}

// A chosen title picture that is missing or a folder leaves the title page
// without it: the report is written, but not as "done".
TEST(TitleAndIndex, AMissingTitlePictureIsNamed)
{
    const struct {
        const char *name;
        QString says;
    } cases[] = {{"fehlt.jpg", "fehlt"}, {"Ordner", "ist ein Ordner"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        GenerationFixture f;
        // Creates the folder for the "Ordner" case, so that path exists but is not a file.
        QDir().mkpath(f.path("Ordner"));
        f.state.title[TitlePageData::kPicturePath] = f.path(c.name);
        ReportGenerator g = f.generator();
        auto root = makeReportRoot();
        root->append(std::make_unique<TreeLeaf>("kawm5", "Kerndämmung", QString::fromLatin1(templates::isfp), "awm5"));
        ReportRunOptions options;
        // No index, so only the title page and the one measure are generated.
        options.index = false;
        f.dialogs.fileNames = {f.path("Export/bericht.pdf")};
        const GenerationOutcome outcome = g.generateReport(OutputMode::Pdf, *root, options);
        ASSERT_TRUE(outcome.produced);
        // The omission line names the shown path of the file and then says what is wrong with it.
        EXPECT_TRUE(outcome.omissions.contains(QStringLiteral("Bild: die Datei \"%1\" ").arg(testsupport::shown(f.path(c.name))) + c.says))
            << outcome.omissions.join('\n').toStdString();
    }
}

// An index template without its hidden measuring memo still gives every
// caption whole (measured with the entries memo itself), not cut to its
// first word.
TEST(TitleAndIndex, IndexTemplateWithoutMeasuringMemoKeepsTheCaptions)
{
    GenerationFixture f;
    const QString index = f.path("reports/Index_2.fr3");
    QString design = QString::fromUtf8(testsupport::readBytes(index));
    // Removes MemoCheck from the fixture's copy of the index template, from its opening tag
    // through its closing "</memo>" (7 characters).
    const qsizetype at = design.indexOf("<memo name=\"MemoCheck\"");
    ASSERT_GE(at, 0);
    design.remove(at, design.indexOf("</memo>", at) + 7 - at);
    testsupport::writeBytes(index, design.toUtf8());
    CustomReport report(f, 1, 3);
    const QStringList pages = report.exportPdf(false);
    const QMap<QString, int> numbers = indexNumbers(pages);
    // Every caption must appear whole as a parsed index line with its page number.
    for (const QString &caption : report.captions)
        EXPECT_TRUE(numbers.contains(caption)) << caption.toStdString() << "\n" << pages.first().toStdString();
}
