/*
 * Tests engine::PageTextIndex, the search over a prepared document's pages. textItem lays out a
 * plain text at a given width as memos are laid out, and widthBreakingAfter picks a width that
 * forces the line break a case needs. find must then match a word however the layout split it, and
 * areas must return one rectangle per line inside the item. Further cases fix which spellings
 * match and search a report prepared over several pages.
 */
#include "enginetestsupport.h"
#include "engine/layout/textlayout.h"
#include "engine/search/pagetextindex.h"
#include "engine/units.h"

#include <QAbstractTextDocumentLayout>
#include <QFontMetricsF>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <gtest/gtest.h>

namespace {

using engine::PageTextIndex;
using engine::PreparedDocument;
using engine::PreparedItem;
using engine::PreparedPage;

// The same font sets each document's default and the metrics in widthBreakingAfter, so widths
// measured there are the ones the layout breaks at.
const QFont kFont(QStringLiteral("Liberation Sans"), 10);

// A text item laid out as the engine lays out memos, widthUnits wide.
PreparedItem textItem(const QString &text, qreal widthUnits, QPointF topLeft = {40, 40})
{
    auto document = std::make_shared<QTextDocument>();
    document->setDefaultFont(kFont);
    document->setPlainText(text);
    // The document is laid out at widthUnits before documentHeight reads it, so the item's rect is
    // as tall as the wrapped lines that areas must lie within.
    engine::attachToLayoutDevice(*document, widthUnits);
    PreparedItem item;
    item.rect = QRectF(topLeft, QSizeF(widthUnits, engine::documentHeight(*document)));
    item.text.document = std::move(document);
    return item;
}

int linesOf(const PreparedItem &item)
{
    // Sums the lines of all blocks, so a text of several paragraphs counts the lines of each.
    int lines = 0;
    for (QTextBlock block = item.text.document->begin(); block.isValid(); block = block.next())
        lines += block.layout()->lineCount();
    return lines;
}

// A width that holds the part of a word before its break (and the hyphen)
// but not the whole word, so that the layout has to break it there.
qreal widthBreakingAfter(const QString &before, const QString &whole)
{
    const QFontMetricsF metrics(kFont);
    // The first part is measured with a hyphen, as the line ends with one there. The midpoint of
    // the two advances is wider than that and narrower than the whole word: with 40 and 70 units
    // it is 55. Where before equals whole, as for STRAẞE, the width exceeds the word, which stays
    // on one line.
    const qreal fits = metrics.horizontalAdvance(before + u'-');
    const qreal tooWide = metrics.horizontalAdvance(whole);
    return (fits + tooWide) / 2;
}

TEST(PageTextIndex, FindsWordsHoweverTheLayoutBrokeThem)
{
    struct Case {
        const char *name;
        const char *text;
        const char *before; // the line must break after this part of the word
        const char *whole;
        const char *query;
        int lines;          // lines the hit stands on
    };
    // Queries differ from the text in case, drop the soft hyphen, or put a blank (two across the
    // empty paragraph) where a line or paragraph separated the words; a capital ẞ must match a
    // lowercase ß.
    const std::vector<Case> cases = {
        {"soft hyphen", "Keller\u00ADdecke", "Keller", "Kellerdecke", "kellerdecke", 2},
        // (Parts of fewer than five letters: the layout has no other place to break.)
        {"hyphen at a line end", "Holz-dach", "Holz", "Holzdach", "Holzdach", 2},
        {"line break between words", "Fenster\ntauschen", "Fenster", "Fenster tauschen", "fenster tauschen", 2},
        {"paragraph between words", "Fenster\n\ntauschen", "Fenster", "Fenster tauschen", "Fenster  tauschen", 2},
        {"capital sharp s", "STRAẞE", "STRAẞE", "STRAẞE", "straße", 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QString text = QString::fromUtf8(c.text);
        PreparedDocument document;
        document.pages.emplace_back();
        document.pages.back().items.push_back(
            textItem(text, widthBreakingAfter(QString::fromUtf8(c.before), QString::fromUtf8(c.whole))));
        const PreparedItem &item = document.pages.back().items.back();
        // Without the break the case would pass on a single line and test nothing, so the test
        // stops here.
        ASSERT_GE(linesOf(item), c.lines) << "the fixture's layout must break where the case says";

        const PageTextIndex index(document);
        const auto matches = index.find(QString::fromUtf8(c.query));
        ASSERT_EQ(matches.size(), 1u) << index.pageText(0).toStdString();
        const auto areas = index.areas(matches.front());
        ASSERT_EQ(int(areas.size()), c.lines);
        for (const engine::TextArea &area : areas) {
            EXPECT_EQ(area.page, 0);
            // One unit of slack on each side; each area must also be wider than 5 units.
            EXPECT_TRUE(item.rect.adjusted(-1, -1, 1, 1).contains(area.rect));
            EXPECT_GT(area.rect.width(), 5);
        }
        if (c.lines == 2) {
            EXPECT_GT(areas[1].rect.top(), areas[0].rect.top() + 5) << "the second piece is on the next line";
        }
    }
}

TEST(PageTextIndex, MatchesAsTyped)
{
    PreparedDocument document;
    document.pages.emplace_back();
    document.pages.back().items.push_back(
        textItem(QStringLiteral("Straße, STRASSE, Dämmung, DÄMMUNG, Dammung, Daemmung"), 600));
    const PageTextIndex index(document);
    struct Case {
        const char *query;
        int hits;
    };
    // Case is ignored (dämmung and DÄMMUNG find two each) but umlauts and ß are not folded: straße
    // and strasse find one hit each, dammung only Dammung, and a blank or empty query nothing.
    for (const Case &c : {Case{"straße", 1}, Case{"strasse", 1}, Case{"dämmung", 2}, Case{"DÄMMUNG", 2},
                          Case{"dammung", 1}, Case{"  ", 0}, Case{"", 0}, Case{"Fenster", 0}}) {
        SCOPED_TRACE(c.query);
        EXPECT_EQ(int(index.find(QString::fromUtf8(c.query)).size()), c.hits);
    }
}

// A report as the engine prepares it: a flowing text over several pages
// with a marker word in every paragraph, page counters in the footer.
TEST(PageTextIndex, FindsEveryOccurrenceInAPreparedReport)
{
    QTemporaryDir dir;
    engine::Report report;
    enginetest::loadXml(
        report, dir,
        enginetest::pageTemplate(QStringLiteral(
            "<masterdata name=\"M\" height=\"20\" split=\"true\">"
            "<rich name=\"Rich\" left=\"0\" top=\"0\" width=\"700\" height=\"20\" size=\"10\"/>"
            "</masterdata>"
            "<pagefooter name=\"F\" height=\"20\"><systemmemo name=\"P\" width=\"300\">"
            "Kellerdecke [PAGE#]</systemmemo></pagefooter>")));
    QTextDocument text;
    QStringList paragraphs;
    const int markers = 200;
    for (int i = 0; i < markers; ++i)
        paragraphs << QStringLiteral("Absatz %1: Die Dämmung der Kellerdecke spart Heizenergie, "
                                     "weil die Wärme nicht mehr in den kalten Keller geht.")
                          .arg(i);
    text.setPlainText(paragraphs.join(u'\n'));
    report.setRichDocument(QStringLiteral("Rich"), text);
    ASSERT_TRUE(report.prepare());
    const PreparedDocument &document = report.preparedDocument();
    ASSERT_GE(document.pages.size(), 3u);

    const PageTextIndex index(document);
    const auto matches = index.find(QStringLiteral("KELLERDECKE"));
    // Each footer also shows Kellerdecke, yet the count must be exactly 200, one per paragraph, so
    // footer text yields no match.
    EXPECT_EQ(int(matches.size()), markers) << "each paragraph once, the page counters not at all";
    // The colon makes the query match only the last paragraph, which stands pages after the first.
    EXPECT_EQ(index.find(QStringLiteral("Absatz 199:")).size(), 1u);
    for (size_t i = 1; i < matches.size(); ++i)
        EXPECT_GE(matches[i].page, matches[i - 1].page) << "in reading order";
    // The last paragraph holds the last marker, so its match must be on the last page.
    EXPECT_EQ(matches.back().page, int(document.pages.size()) - 1);
    for (const auto &match : matches) {
        const auto areas = index.areas(match);
        ASSERT_FALSE(areas.empty());
        EXPECT_EQ(areas.front().page, match.page);
        const PreparedPage &page = document.pages[size_t(match.page)];
        // The page in units from its size in millimetres; the first area of each match must lie on
        // it.
        const QRectF paper(0, 0, engine::mmToUnits(page.sizeMm.width()), engine::mmToUnits(page.sizeMm.height()));
        EXPECT_TRUE(paper.contains(areas.front().rect));
    }
    EXPECT_TRUE(index.pageText(1).contains(QStringLiteral("Kellerdecke")));
}

} // namespace
