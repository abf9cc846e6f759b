#include "generationfixture.h"

#include "app/printoptions.h"
#include "app/titlepagedata.h"
#include "catalogue/measureindex.h"
#include "generation/isfppages.h"
#include "report/reportcomposer.h"
#include "report/reporttree.h"

#include <QFileInfo>
#include <QHash>
#include <QTextDocument>
#include <gtest/gtest.h>

namespace {

std::unique_ptr<TreeLeaf> leaf(const QString &id, const QString &caption, const char *templateName)
{
    return std::make_unique<TreeLeaf>("k" + id, caption, QString::fromLatin1(templateName), id);
}

QString tool(const QString &program, const QStringList &arguments, int *exitCode = nullptr)
{
    const testsupport::ToolRun run = testsupport::runHostTool(program, arguments);
    if (exitCode)
        *exitCode = run.exitCode;
    return run.output;
}

// The elements of pdfinfo -struct-text: their roles and, apart, the texts.
// Without the texts (-struct) for long files: poppler takes about a third of
// a second per page to give an element's text.
struct Structure {
    QStringList roles;    // in reading order
    QStringList headings; // texts of H1 and H2 elements, in reading order
    QStringList words;
};

enum class WithTexts { No, Yes };

Structure structureOf(const QString &pdf, WithTexts texts = WithTexts::Yes)
{
    Structure s;
    QString pendingRole;
    static const QRegularExpression element(QStringLiteral("^\\s*([A-Za-z0-9]+)(?: \\(|:|$)"));
    static const QRegularExpression quoted(QStringLiteral("^\\s*\"(.*)\"$"));
    for (const QString &line : tool("pdfinfo", {texts == WithTexts::Yes ? "-struct-text" : "-struct", pdf}).split('\n')) {
        if (const auto m = quoted.match(line); m.hasMatch()) {
            if (pendingRole.startsWith('H'))
                s.headings.append(m.captured(1));
            s.words += wordsOf(m.captured(1));
        } else if (const auto e = element.match(line); e.hasMatch() && !line.trimmed().startsWith('/')) {
            s.roles.append(e.captured(1));
            pendingRole = e.captured(1);
        }
    }
    return s;
}

// The words of what the pages show as page furniture: footers and objects
// a template declares artifacts.
QStringList furnitureWords(const engine::PreparedDocument &document)
{
    QStringList words;
    const int count = int(document.pages.size());
    for (int p = 0; p < count; ++p) {
        const engine::PreparedPage &page = document.pages[size_t(p)];
        const auto add = [&](const engine::PreparedItem &item) {
            if (!item.text.document)
                return;
            // Break points of the hyphenation are no reader's text.
            const QString text = item.text.counterTemplate.isEmpty()
                                     ? item.text.document->toPlainText().remove(QChar::SoftHyphen)
                                     : engine::resolvePageCounters(item.text.counterTemplate, p, count);
            words += wordsOf(text);
        };
        for (const engine::PreparedItem &item : page.footer)
            add(item);
        for (const engine::PreparedItem &item : page.items)
            if (item.role == engine::ObjectRole::Artifact)
                add(item);
    }
    return words;
}

// Words as pdftotext and the structure both give them: pdftotext joins a
// word broken after its hyphen at the end of a line and parts one broken
// after a slash, so both lose hyphens and part after slashes. The dotted
// leaders of the index are decoration, outside the structure.
QStringList comparable(const QStringList &words)
{
    QString text = words.join(u' ');
    text.remove(u'-');
    text.replace(u'/', QStringLiteral("/ "));
    static const QRegularExpression leader(QStringLiteral("^\\.{2,}$"));
    QStringList kept = wordsOf(text);
    kept.removeIf([](const QString &word) { return leader.match(word).hasMatch(); });
    return kept;
}

// Every word of the page text is in the structure, unless it is furniture;
// the structure holds nothing the pages do not show.
void expectEveryWordTagged(const QString &pdf, const Structure &s, const engine::PreparedDocument &document)
{
    // Counted, not searched: a whole catalogue has some 16,000 words.
    QHash<QString, int> missing;
    for (const QString &word : comparable(wordsOf(tool("pdftotext", {pdf, "-"}))))
        ++missing[word];
    const auto take = [&missing](const QString &word) {
        const auto it = missing.find(word);
        if (it == missing.end() || it.value() == 0)
            return false;
        --it.value();
        return true;
    };
    for (const QString &word : comparable(s.words))
        EXPECT_TRUE(take(word)) << "in the structure, not on the pages: " << word.toStdString();
    for (const QString &word : comparable(furnitureWords(document)))
        take(word);
    QStringList shownOutside;
    for (auto it = missing.cbegin(); it != missing.cend(); ++it)
        if (it.value() > 0)
            shownOutside << it.key();
    EXPECT_TRUE(shownOutside.isEmpty()) << "shown outside the structure: " << shownOutside.join(' ').toStdString();
}

// A whole report: title page, index, an iSFP measure, a description and a
// custom text, written as PDF; returns the file.
QString writeWholeReport(GenerationFixture &f)
{
    f.drawReportPictures("awm5");
    ReportGenerator g = f.generator();
    auto root = makeReportRoot();
    // Entries of catalogue categories, as the report view adds them: the index lists them.
    auto *catalogue =
        static_cast<MyTree *>(root->append(std::make_unique<MyTree>("0", "Maßnahmenkatalog", "", "")));
    auto *wall = static_cast<MyTree *>(catalogue->append(std::make_unique<MyTree>("1", "Außenwand", "", "")));
    wall->append(leaf("awm5", "Kerndämmung", templates::isfp));
    auto *windows =
        static_cast<MyTree *>(catalogue->append(std::make_unique<MyTree>("8", "Fenster/Tür", "", "")));
    windows->append(leaf("f3", "Neue Fenster Dreifach-Wärmeschutzverglasung", templates::isfpDescription));
    const QString custom = f.state.customTexts.firstKey();
    root->append(leaf(f.state.customTexts.value(custom), custom, templates::rtfImport));
    const QString pdf = f.path("Export/bericht.pdf");
    f.dialogs.fileNames = {pdf};
    if (!g.generateReport(OutputMode::Pdf, *root, {}).produced)
        return {};
    return pdf;
}

// A BBSR measure in two columns, without title page and index, as PDF.
QString writeTwoColumnReport(GenerationFixture &f)
{
    f.state.activeTextBase = Bbsr;
    applyLayout(f.state.print, 1);
    ReportGenerator g = f.generator();
    auto root = makeReportRoot();
    root->append(leaf("awm1", "Außenwand", templates::standardTwoColumns));
    const QString pdf = f.path("Export/bbsr.pdf");
    f.dialogs.fileNames = {pdf};
    ReportRunOptions options;
    options.titlePage = options.index = false;
    if (!g.generateReport(OutputMode::Pdf, *root, options).produced)
        return {};
    return pdf;
}

} // namespace

// Each entry is a section with its headings; the index is a table of
// contents whose entries hold their links; the photos are figures; every
// word of the pages is in the structure or page furniture.
TEST(TaggedReport, WholeReportIsStructuredAndComplete)
{
    GenerationFixture f;
    const QString pdf = writeWholeReport(f);
    ASSERT_FALSE(pdf.isEmpty());

    int exitCode = -1;
    tool("qpdf", {"--check", pdf}, &exitCode);
    EXPECT_EQ(exitCode, 0);
    EXPECT_TRUE(tool("pdfinfo", {pdf}).contains(QRegularExpression("Tagged:\\s+yes")));
    const Structure s = structureOf(pdf);
    for (const char *role : {"Document", "Sect", "H1", "H2", "P", "TOC", "TOCI", "Link", "Figure"})
        EXPECT_TRUE(s.roles.contains(QLatin1String(role)))
            << role << " in " << s.roles.join(u' ').toStdString();
    EXPECT_GE(s.roles.count("Sect"), 5) << "title page, index, category, two entries, custom text";
    const engine::PreparedDocument &document = f.report.preparedDocument();
    EXPECT_GE(document.links.size(), 2u);
    EXPECT_EQ(s.roles.count("Link"), qsizetype(document.links.size())) << "one per index line";
    EXPECT_TRUE(s.headings.contains("Modernisierungsempfehlungen")) << s.headings.join('|').toStdString();
    EXPECT_TRUE(s.headings.contains("Kurzbeschreibung"));
    expectEveryWordTagged(pdf, s, document);
}

// A BBSR page in two columns reads the left column before the right one,
// and its cost table is a table.
TEST(TaggedReport, TwoColumnPagesReadColumnByColumn)
{
    GenerationFixture f;
    const QString pdf = writeTwoColumnReport(f);
    ASSERT_FALSE(pdf.isEmpty());
    ASSERT_EQ(f.state.print.currentStandardTemplate, QLatin1String(templates::standardTwoColumns));

    const Structure s = structureOf(pdf);
    const auto at = [&s](const char *heading) { return s.headings.indexOf(QString::fromUtf8(heading)); };
    for (const char *heading : {"Einleitung", "Konstruktion", "Wärmeschutz", "Wärmebrücken", "Feuchteschutz"})
        ASSERT_GE(at(heading), 0) << heading << " in " << s.headings.join('|').toStdString();
    EXPECT_LT(at("Einleitung"), at("Konstruktion"));
    EXPECT_LT(at("Konstruktion"), at("Wärmeschutz"));
    EXPECT_LT(at("Wärmeschutz"), at("Wärmebrücken"));
    EXPECT_LT(at("Wärmebrücken"), at("Feuchteschutz"));
    for (const char *role : {"Table", "TR", "TH", "TD", "L", "LI", "Lbl", "LBody"})
        EXPECT_TRUE(s.roles.contains(QLatin1String(role)))
            << role << " in " << s.roles.join(u' ').toStdString();
    expectEveryWordTagged(pdf, s, f.report.preparedDocument());
}

// The reports above as pdf.js reads them (the viewer of browsers, and what web
// screen readers are given): every text item in tagged or artifact content,
// every page with its structure tree. Needs node and the npm package that
// make check installs beside the checker.
TEST(TaggedReport, PdfJsFindsEveryTextTaggedOrArtifact)
{
    const QString checker = QStringLiteral(BRIXTAL_PDFJS_CHECK);
    const QString pdfjs = QFileInfo(checker).absolutePath() + "/node_modules/pdfjs-dist";
    if (testsupport::findHostTool("node").isEmpty() || !QFileInfo::exists(pdfjs))
        GTEST_SKIP() << "pdf.js not installed (tools/pdfjs-check/install.sh)";
    GenerationFixture whole;
    GenerationFixture twoColumns;
    // The whole catalogue reports are read by pdf.js in wholereportpdf_test.
    const QStringList pdfs = {writeWholeReport(whole), writeTwoColumnReport(twoColumns)};
    for (const QString &pdf : pdfs) {
        ASSERT_FALSE(pdf.isEmpty());
        const testsupport::ToolRun run = testsupport::runHostTool("node", {checker, pdf});
        EXPECT_EQ(run.exitCode, 0) << QFileInfo(pdf).fileName().toStdString() << ":\n"
                                   << run.output.toStdString() << run.errors.toStdString();
    }
}

namespace {

// The words of a page as pdftotext -bbox gives them, in the order the page
// draws them: (text, left, top, right) in points.
struct PlacedWord {
    QString text;
    qreal left, top, right;
};
std::vector<PlacedWord> placedWords(const QString &pdf, int page)
{
    std::vector<PlacedWord> words;
    static const QRegularExpression word(QStringLiteral(
        "<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"([0-9.]+)\" yMax=\"[0-9.]+\">([^<]*)</word>"));
    const QString page_ = QString::number(page);
    auto it = word.globalMatch(tool("pdftotext", {"-raw", "-bbox", "-f", page_, "-l", page_, pdf, "-"}));
    while (it.hasNext()) {
        const auto m = it.next();
        words.push_back({m.captured(4), m.captured(1).toDouble(), m.captured(2).toDouble(), m.captured(3).toDouble()});
    }
    return words;
}

} // namespace

// The index as a reader gets it: each entry a TOCI holding a reference
// with the link of its caption and number; in the text the pages draw,
// each caption is followed by its number (not 30 captions, then 30
// numbers); the leaders are no text of the structure and end level with
// each other, next to the numbers.
TEST(TaggedReport, IndexEntriesReadCaptionThenNumber)
{
    GenerationFixture f;
    const QString pdf = writeWholeReport(f);
    ASSERT_FALSE(pdf.isEmpty());

    const QString structure = tool("pdfinfo", {"-struct", pdf});
    EXPECT_FALSE(structure.contains(QRegularExpression("TOCI[^\\n]*\\n\\s*Link"))) << "TOCI holds its link directly";
    EXPECT_EQ(structure.count(QRegularExpression("Reference[^\\n]*\\n\\s*Link")),
              qsizetype(f.report.preparedDocument().links.size()));
    const Structure s = structureOf(pdf);
    for (const QString &word : s.words)
        EXPECT_FALSE(word.contains(QStringLiteral(".."))) << "a leader in the structure: " << word.toStdString();

    // Page 2 is the index; its words in drawing order.
    const std::vector<PlacedWord> words = placedWords(pdf, 2);
    const auto at = [&words](const QString &text) {
        for (size_t i = 0; i < words.size(); ++i)
            if (words[i].text == text)
                return int(i);
        return -1;
    };
    const int kern = at(QStringLiteral("Kerndämmung"));
    const int windows = at(QStringLiteral("Neue"));
    ASSERT_GE(kern, 0);
    ASSERT_GT(windows, kern);
    bool numberBetween = false;
    qreal leaderEnd = -1;
    for (int i = kern + 1; i < windows; ++i) {
        numberBetween = numberBetween || words[size_t(i)].text == QStringLiteral("3");
        if (words[size_t(i)].text.startsWith(QStringLiteral("..")))
            leaderEnd = words[size_t(i)].right;
    }
    EXPECT_TRUE(numberBetween) << "the first entry's number follows its caption";
    ASSERT_GT(leaderEnd, 0);
    std::vector<qreal> leaderEnds;
    std::vector<qreal> numberLefts;
    for (const PlacedWord &w : words) {
        if (w.text.startsWith(QStringLiteral("..")))
            leaderEnds.push_back(w.right);
        bool number = false;
        w.text.toInt(&number);
        if (number && w.left > 400)
            numberLefts.push_back(w.left);
    }
    ASSERT_GE(leaderEnds.size(), 2u);
    // Within a pixel of the layout (a dot is 2.8 pt at 10 pt), and each
    // leader runs up to its number: no more than a blank (2.8 pt) and the
    // columns' margins lie between them, whatever the number's digits.
    for (qreal end : leaderEnds)
        EXPECT_NEAR(end, leaderEnds.front(), 0.8) << "leaders end level with each other";
    ASSERT_FALSE(numberLefts.empty());
    for (qreal left : numberLefts)
        EXPECT_LT(left - leaderEnds.front(), 8) << "and at the numbers (points)";
}

// The title page: the author's lines stand level with the client's (the
// client's salutation has a line of its own above the name), and a title
// picture that gives no picture leaves no empty frame.
TEST(TaggedReport, TitlePageAlignsAddressesAndLeavesOutAMissingPicture)
{
    GenerationFixture f;
    f.state.title = defaultTitlePageData(f.state.dirs.program);
    f.state.title[TitlePageData::kPicturePath] = f.path("fehlt.jpg");
    const QString pdf = writeWholeReport(f);
    ASSERT_FALSE(pdf.isEmpty());
    const std::vector<PlacedWord> words = placedWords(pdf, 1);
    const auto top = [&words](const QString &text) {
        for (const PlacedWord &w : words)
            if (w.text == text)
                return w.top;
        return -1.0;
    };
    const QString client = f.state.title[3].section(u' ', 0, 0);
    const QString author = f.state.title[6].section(u' ', 0, 0);
    ASSERT_GT(top(client), 0) << client.toStdString();
    EXPECT_NEAR(top(author), top(client), 1) << "author's name level with the client's name";
    for (const engine::PreparedItem &item : f.report.preparedDocument().pages.front().items)
        EXPECT_NE(item.kind, engine::PreparedItem::Kind::Picture) << "no frame for a picture that is missing";
}

// Every measure page names its measure in text: the page's heading is the
// measure's title, and its pictures are described from it.
TEST(TaggedReport, MeasurePagesNameTheirMeasure)
{
    GenerationFixture f;
    const QString pdf = writeWholeReport(f);
    ASSERT_FALSE(pdf.isEmpty());
    const Structure s = structureOf(pdf);
    const QString caption = captionOfMeasure(f.state, f.catalogue, QStringLiteral("awm5"));
    ASSERT_FALSE(caption.isEmpty());
    EXPECT_TRUE(s.headings.contains(caption)) << s.headings.join('|').toStdString();
    QStringList alts;
    for (const engine::PreparedPage &page : f.report.preparedDocument().pages)
        for (const engine::PreparedItem &item : page.items)
            if (item.kind == engine::PreparedItem::Kind::Picture)
                alts << item.alt;
    EXPECT_TRUE(alts.contains(caption + QStringLiteral(" – Ausgangssituation"))) << alts.join('|').toStdString();
    EXPECT_TRUE(alts.contains(caption + QStringLiteral(" – nach der Modernisierung")));
    for (const QString &alt : alts)
        EXPECT_FALSE(alt.isEmpty() || alt == QStringLiteral("Abbildung"));
}
