#include "cataloguereport.h"
#include "generationfixture.h"

#include "catalogue/measureindex.h"
#include "engine/pdf/indexlines.h"
#include "engine/pdf/pdftagging.h"
#include "support/pdfstructuretree.h"

#include <QDir>
#include <QFileInfo>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextList>
#include <algorithm>
#include <deque>
#include <iostream>
#include <set>
#include <gtest/gtest.h>

// The whole reports a client reads: every measure of the catalogue in the
// iSFP text base and in both BBSR layouts, each with title page, index and
// every sample custom text. Each report is written once and read as a
// client's programs read it: its words by three text extractors (poppler,
// mupdf, pdf.js), its structure as a screen reader walks it, its pages one
// by one as a page taken out of it, its justified columns as the eye sees
// them. The reports take a while to write and read; one export serves all
// checks of its report.
namespace {

using testsupport::StructElement;

// Words of a text as readers part them: at blanks, no-break spaces and
// line ends. Break points of the hyphenation are no reader's text, and
// objects (a picture inside a custom text) have none.
QStringList readerWords(QString text)
{
    text.remove(QChar::SoftHyphen);
    text.remove(QChar::ObjectReplacementCharacter);
    static const QRegularExpression separators(
        QStringLiteral("[\\s\\x{00A0}\\x{2007}\\x{202F}\\x{2028}\\x{2029}\\x{FDD0}\\x{FDD1}]+"));
    QStringList words = text.split(separators, Qt::SkipEmptyParts);
    // The dotted leaders of the index are decoration, drawn as dots that
    // readers may space or join as they like.
    static const QRegularExpression leader(QStringLiteral("^\\.{2,}$"));
    words.removeIf([](const QString &word) { return leader.match(word).hasMatch(); });
    return words;
}

// The text an item shows on its page: its part of its document, with the
// numbers of numbered paragraphs, or its page counters resolved.
QString shownText(const engine::PreparedItem &item, int page, int pageCount)
{
    if (item.kind != engine::PreparedItem::Kind::Text || !item.text.document)
        return {};
    if (!item.text.counterTemplate.isEmpty())
        return engine::resolvePageCounters(item.text.counterTemplate, page, pageCount);
    const QTextDocument &document = *item.text.document;
    const int from = item.text.fromPosition;
    const int to = item.text.toPosition < 0 ? document.characterCount() : item.text.toPosition;
    QString text;
    for (QTextBlock block = document.findBlock(from); block.isValid() && block.position() < to;
         block = block.next()) {
        // A numbered paragraph's number is text; a bullet is drawn, not written.
        static const QRegularExpression letterOrDigit(QStringLiteral("[\\p{L}\\p{N}]"));
        if (const QTextList *list = block.textList(); list && block.position() >= from)
            if (const QString number = list->itemText(block); number.contains(letterOrDigit))
                text += number + u' ';
        const int start = std::max(from, block.position()) - block.position();
        const int end = std::min(to, block.position() + block.length() - 1) - block.position();
        if (end > start)
            text += block.text().mid(start, end - start);
        text += u'\n';
    }
    return text;
}

// The words each page shows, in the order the pages draw them: items in
// reading order with each index line's caption before its number, then
// the page footer.
std::vector<QStringList> sourceWordsByPage(const engine::PreparedDocument &document)
{
    std::vector<QStringList> pages;
    const int count = int(document.pages.size());
    for (int p = 0; p < count; ++p) {
        const engine::PreparedPage &page = document.pages[size_t(p)];
        std::deque<engine::PreparedItem> slices;
        QStringList words;
        for (const engine::PreparedItem *item :
             engine::indexLinesTogether(engine::PdfTagger::readingOrder(page.items), slices))
            words += readerWords(shownText(*item, p, count));
        for (const engine::PreparedItem &item : page.footer)
            words += readerWords(shownText(item, p, count));
        pages.push_back(words);
    }
    return pages;
}

// A word as an extractor gives it, and whether a line ends after it.
struct Token {
    QString text;
    bool endsLine = false;
};

// An extractor's text (pages parted by form feeds) as tokens page by page.
std::vector<std::vector<Token>> tokensByPage(const QString &text)
{
    std::vector<std::vector<Token>> pages;
    QStringList parts = text.split(u'\f');
    if (!parts.isEmpty() && parts.last().trimmed().isEmpty())
        parts.removeLast();
    for (const QString &page : parts) {
        pages.emplace_back();
        for (const QString &line : page.split(u'\n')) {
            const QStringList words = readerWords(line);
            for (int i = 0; i < words.size(); ++i)
                pages.back().push_back({words[i], i + 1 == words.size()});
        }
    }
    return pages;
}

// Where an extractor's words differ from the words shown, or empty. A
// word broken at a line's end after its hyphen (the hyphenation's, or a
// hyphen of its own) is one word again: every reader joins such lines. So
// is one broken after a slash ("W/" and "(m²K)"), as the layout may break
// there like a word processor; a word broken anywhere else is a fault.
QString firstDifference(const QStringList &expected, const std::vector<Token> &got)
{
    size_t j = 0;
    for (int i = 0; i < expected.size(); ++i) {
        const QString &want = expected[i];
        if (j >= got.size())
            return QStringLiteral("\"%1\" and %2 more words missing at the end").arg(want).arg(expected.size() - i - 1);
        QString have = got[j].text;
        size_t k = j;
        while (have != want && k + 1 < got.size() && got[k].endsLine &&
               (have.endsWith(u'-') || have.endsWith(u'/'))) {
            const QString next = got[k + 1].text;
            if (want.startsWith(have.chopped(1) + next))
                have = have.chopped(1) + next;
            else if (want.startsWith(have + next))
                have += next;
            else
                break;
            ++k;
        }
        if (have != want) {
            QStringList around;
            for (size_t g = j; g < std::min(got.size(), j + 6); ++g)
                around << got[g].text + (got[g].endsLine ? QStringLiteral("⏎") : QString());
            return QStringLiteral("shown \"%1\" (after \"%2\"), read \"%3\"")
                .arg(expected.mid(i, 6).join(u' '), i > 0 ? expected[i - 1] : QString(), around.join(u' '));
        }
        j = k + 1;
    }
    if (j < got.size())
        return QStringLiteral("read more than is shown: \"%1\"").arg(got[j].text);
    return {};
}

// Compares what an extractor read with what each page shows; lists the
// pages that differ.
void expectWordsAsShown(const char *reader, const std::vector<QStringList> &shown, const QString &text)
{
    const std::vector<std::vector<Token>> read = tokensByPage(text);
    ASSERT_EQ(read.size(), shown.size()) << reader << ": pages";
    QStringList faults;
    for (size_t p = 0; p < shown.size(); ++p)
        if (const QString difference = firstDifference(shown[p], read[p]); !difference.isEmpty())
            faults << QStringLiteral("page %1: %2").arg(p + 1).arg(difference);
    EXPECT_TRUE(faults.isEmpty()) << reader << " reads " << faults.size() << " pages otherwise than they show:\n"
                                  << faults.mid(0, 12).join(u'\n').toStdString();
}

QString pdfJsChecker() { return QStringLiteral(BRIXTAL_PDFJS_CHECK); }

bool pdfJsInstalled()
{
    return !testsupport::findHostTool("node").isEmpty() &&
           QFileInfo::exists(QFileInfo(pdfJsChecker()).absolutePath() + "/node_modules/pdfjs-dist");
}

// The roles of the structure in reading order.
void collectRoles(const StructElement &element, QStringList &roles)
{
    for (const auto &kid : element.kids) {
        roles.append(kid->role);
        collectRoles(*kid, roles);
    }
}

// Bytes of the pictures a PDF holds, as pdfimages -list gives their sizes.
qint64 pictureBytes(const QString &pdf)
{
    qint64 bytes = 0;
    static const QRegularExpression size(QStringLiteral("\\s([0-9.]+)([BKM])\\s+[0-9.]+%?\\s*$"));
    for (const QString &line : runTool("pdfimages", {"-list", pdf}).split(u'\n')) {
        const auto m = size.match(line);
        if (!m.hasMatch())
            continue;
        const double value = m.captured(1).toDouble();
        const QChar unit = m.captured(2).at(0);
        bytes += qint64(value * (unit == u'M' ? 1024 * 1024 : unit == u'K' ? 1024 : 1) + 0.5);
    }
    return bytes;
}

void checkWholeCatalogueReport(const CatalogueCase &c)
{
    GenerationFixture f;
    const QString pdf = writeCatalogueReport(f, c.base, c.layout);
    ASSERT_FALSE(pdf.isEmpty());
    const engine::PreparedDocument &document = f.report.preparedDocument();

    // A valid file, tagged.
    const testsupport::ToolRun qpdf = testsupport::runHostTool("qpdf", {"--check", pdf});
    EXPECT_EQ(qpdf.exitCode, 0) << qpdf.output.toStdString();
    EXPECT_TRUE(runTool("pdfinfo", {pdf}).contains(QRegularExpression("Tagged:\\s+yes")));

    // Every word as each reader takes it from the pages, in the order the
    // pages draw them.
    const std::vector<QStringList> shown = sourceWordsByPage(document);
    expectWordsAsShown("pdftotext", shown, runTool("pdftotext", {"-raw", pdf, "-"}));
    expectWordsAsShown("mutool", shown, runTool("mutool", {"draw", "-q", "-F", "txt", "-o", "-", pdf}));
    if (pdfJsInstalled()) {
        expectWordsAsShown("pdf.js", shown, runTool("node", {pdfJsChecker(), "--text", pdf}));
        // Every text item of pdf.js in tagged or artifact content.
        const testsupport::ToolRun run = testsupport::runHostTool("node", {pdfJsChecker(), pdf});
        EXPECT_EQ(run.exitCode, 0) << run.output.toStdString() << run.errors.toStdString();
    } else {
        std::cout << "pdf.js not installed (tools/pdfjs-check/install.sh): its reading is not checked\n";
    }

    // The structure: a section per measure besides title page and index,
    // each with its headings, going down one level at a time (a screen
    // reader's outline has no holes).
    const std::unique_ptr<StructElement> tree = testsupport::structureTreeOf(pdf, testsupport::StructTexts::No);
    QStringList roles;
    collectRoles(*tree, roles);
    int measures = 0;
    for (int i = 0; i < f.catalogue.nodeCount(); ++i)
        measures += !measureIdOf(f.state, f.catalogue.nodeAt(i)->number).isEmpty();
    EXPECT_GT(roles.count("Sect"), measures) << "a section per measure, besides title page and index";
    EXPECT_GE(roles.count("H1"), measures);
    for (const char *role : {"H2", "P", "Figure", "TOC", "TOCI", "Link"})
        EXPECT_TRUE(roles.contains(QLatin1String(role))) << role;
    int level = 0;
    for (const QString &role : roles) {
        static const QRegularExpression heading(QStringLiteral("^H([1-6])$"));
        if (const auto m = heading.match(role); m.hasMatch()) {
            const int next = m.captured(1).toInt();
            EXPECT_LE(next, level + 1) << "H" << next << " after H" << level;
            level = next;
        }
    }

    // The index: each entry of a measure holds a reference with the link
    // of its caption and number (a category's entry is its heading, a
    // paragraph without a link).
    int linked = 0;
    for (const StructElement *entry : tree->all(QStringLiteral("TOCI"))) {
        ASSERT_FALSE(entry->kids.empty());
        for (const auto &kid : entry->kids)
            EXPECT_NE(kid->role, QStringLiteral("Link")) << "a link directly in its entry";
        const std::vector<const StructElement *> links = entry->all(QStringLiteral("Link"));
        if (links.empty())
            continue;
        ++linked;
        EXPECT_EQ(links.size(), 1u);
        EXPECT_EQ(entry->kids.front()->role, QStringLiteral("Reference"));
        EXPECT_EQ(entry->kids.front()->all(QStringLiteral("Link")).size(), 1u) << "the link inside the reference";
    }
    EXPECT_EQ(linked, int(document.links.size())) << "one entry per index line of a measure";

    // Every row of every table covers the columns of its first row, and
    // every header cell says what it heads.
    const std::vector<const StructElement *> tables = tree->all(QStringLiteral("Table"));
    if (c.base == Bbsr) { // pros and cons, layers, cost and thermal tables
        for (const char *role : {"L", "LI", "Lbl", "LBody", "Table", "TR", "TH", "TD"})
            EXPECT_TRUE(roles.contains(QLatin1String(role))) << role;
    }
    int uneven = 0;
    for (const StructElement *table : tables) {
        const std::vector<int> widths = testsupport::tableRowWidths(*table);
        ASSERT_FALSE(widths.empty()) << "a table without rows";
        uneven += std::any_of(widths.begin(), widths.end(), [&](int w) { return w != widths.front(); });
        for (const StructElement *cell : table->all(QStringLiteral("TH")))
            EXPECT_FALSE(cell->scope().isEmpty()) << "a header cell without its scope";
    }
    EXPECT_EQ(uneven, 0) << "tables with rows of different widths, of " << tables.size();

    // Each page taken out of the report is no bigger than its pictures and
    // 50 KB: it names only the fonts and pictures it draws with. Not the
    // index pages: their links point at the pages of the entries, and
    // pdfseparate takes those pages along (as it takes the whole document
    // along through a catalogue of named places, were the links named).
    std::set<int> linking;
    for (const engine::PreparedLink &link : document.links)
        linking.insert(link.page + 1);
    const QString pages = f.path("Export/seiten");
    ASSERT_TRUE(QDir().mkpath(pages));
    const testsupport::ToolRun separate = testsupport::runHostTool("pdfseparate", {pdf, pages + "/%d.pdf"});
    ASSERT_EQ(separate.exitCode, 0) << separate.errors.toStdString();
    QStringList large;
    for (int p = 1; p <= int(document.pages.size()); ++p) {
        if (linking.count(p))
            continue;
        const QString page = QStringLiteral("%1/%2.pdf").arg(pages).arg(p);
        const qint64 size = QFileInfo(page).size();
        const qint64 pictures = pictureBytes(page);
        if (size > pictures + 50 * 1024)
            large << QStringLiteral("page %1: %2 bytes, pictures %3").arg(p).arg(size).arg(pictures);
    }
    EXPECT_TRUE(large.isEmpty()) << large.join(u'\n').toStdString();

    // Justified narrow columns (BBSR in two columns, 8 pt) are hyphenated:
    // in 95 % of their lines the widest gap between words is at most 2.5
    // normal spaces, and no number stands at a line's end apart from its
    // unit on the next. Measured as the benchmark of the typesetting does.
    if (c.base == Bbsr && c.layout == 1) {
        EXPECT_EQ(f.state.print.fontSize, 8);
        const QString measure = QStringLiteral(BRIXTAL_TEMPLATES "/../bench/justified-gaps.py");
        if (testsupport::findHostTool("python3").isEmpty()) {
            std::cout << "python3 not found: the gaps of justified lines are not measured\n";
        } else {
            const testsupport::ToolRun gaps = testsupport::runHostTool(
                "python3", {measure, pdf, "--limit", "2.5", "--require", "95"});
            EXPECT_EQ(gaps.exitCode, 0) << gaps.output.toStdString() << gaps.errors.toStdString();
            std::cout << gaps.output.toStdString();
        }
    }
}

} // namespace

TEST(WholeReportPdf, IsfpReadsAsItShows) { checkWholeCatalogueReport(catalogueCases[0]); }

TEST(WholeReportPdf, BbsrInOneColumnReadsAsItShows) { checkWholeCatalogueReport(catalogueCases[1]); }

TEST(WholeReportPdf, BbsrInTwoColumnsReadsAsItShows) { checkWholeCatalogueReport(catalogueCases[2]); }
