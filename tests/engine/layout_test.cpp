#include "enginetestsupport.h"

#include "engine/paint/pagepainter.h"
#include "engine/layout/textlayout.h"

#include <QTextDocument>
#include <gtest/gtest.h>

using namespace enginetest;
using engine::PreparedItem;
using engine::Report;

namespace {

// Numbered lines "Zeile 1" ... "Zeile n", one paragraph each.
QString numberedLines(int count)
{
    QStringList lines;
    for (int i = 1; i <= count; ++i)
        lines << QStringLiteral("Zeile %1").arg(i);
    return lines.join(u'\n');
}

struct Placement {
    int page;
    qreal top;
    qreal height;
};

Placement placementOf(const Report &report, const QString &name)
{
    const auto &pages = report.preparedDocument().pages;
    for (size_t p = 0; p < pages.size(); ++p) {
        const auto items = itemsNamed(pages[p], name);
        if (!items.empty())
            return {int(p), items.front()->rect.top(), items.front()->rect.height()};
    }
    return {-1, 0, 0};
}

class LayoutTest : public ::testing::Test {
protected:
    void load(const QString &bands) { loadXml(report, dir, pageTemplate(bands)); }
    QTemporaryDir dir;
    Report report;
};

// Where each object lands: bands stack, growing memos grow their band and
// push what stands below them, a band that does not fit starts a new page,
// hidden bands take no space while their children still print.
TEST_F(LayoutTest, BandsStackGrowAndBreakToNewPages)
{
    const qreal top = kMargin10;
    struct Case {
        const char *what;
        QString bands;
        QString memoText; // for MemoGrow, if any
        std::vector<std::pair<QString, Placement>> expected;
    };
    const QString twoBands = QStringLiteral(
        "<masterdata name=\"M\" height=\"50\" child=\"C1\"><memo name=\"MemoA\" top=\"5\" height=\"20\" "
        "width=\"200\">a</memo></masterdata>"
        "<child name=\"C1\" height=\"30\"><memo name=\"MemoB\" top=\"0\" height=\"20\" "
        "width=\"200\">b</memo></child>");
    const QString growing = QStringLiteral(
        "<masterdata name=\"M\" height=\"40\" child=\"C1\">"
        "<memo name=\"MemoGrow\" top=\"0\" height=\"15\" width=\"300\" size=\"10\" grow=\"true\">x</memo>"
        "<memo name=\"MemoBelow\" top=\"20\" height=\"15\" width=\"300\">unten</memo>"
        "<memo name=\"MemoBeside\" left=\"400\" top=\"20\" height=\"15\" "
        "width=\"200\">daneben</memo></masterdata>"
        "<child name=\"C1\" height=\"30\"><memo name=\"MemoB\" height=\"20\" width=\"200\">b</memo></child>");
    const QString hidden = QStringLiteral(
        "<masterdata name=\"M\" height=\"50\" child=\"C1\"><memo name=\"MemoA\" "
        "height=\"20\">a</memo></masterdata>"
        "<child name=\"C1\" height=\"30\" visible=\"false\" child=\"C2\"><memo name=\"MemoB\" "
        "height=\"20\">b</memo></child>"
        "<child name=\"C2\" height=\"30\"><memo name=\"MemoC\" height=\"20\">c</memo></child>");
    // 1047 units of body (297 mm - 20 mm); two 600-unit bands cannot share a page.
    const QString tall = QStringLiteral(
        "<masterdata name=\"M\" height=\"600\" child=\"C1\"><memo name=\"MemoA\" "
        "height=\"20\">a</memo></masterdata>"
        "<child name=\"C1\" height=\"600\"><memo name=\"MemoB\" top=\"10\" height=\"20\">b</memo></child>");

    const std::vector<Case> cases = {
        {"stacking", twoBands, {}, {{"MemoA", {0, top + 5, 20}}, {"MemoB", {0, top + 50, 20}}}},
        {"growth pushes the object below and the next band, not the one beside",
         growing,
         numberedLines(4),
         {{"MemoGrow", {0, top, 4 * 14.86}},
          {"MemoBelow", {0, top + 20 + (4 * 14.86 - 15), 15}},
          {"MemoBeside", {0, top + 20, 15}},
          {"MemoB", {0, top + 40 + (4 * 14.86 - 15), 20}}}},
        {"a fixed memo keeps its height",
         QString(growing).replace("grow=\"true\"", "grow=\"false\""),
         numberedLines(4),
         {{"MemoGrow", {0, top, 15}}, {"MemoBelow", {0, top + 20, 15}}}},
        {"hidden child band takes no space, its child prints",
         hidden,
         {},
         {{"MemoA", {0, top, 20}}, {"MemoB", {-1, 0, 0}}, {"MemoC", {0, top + 50, 20}}}},
        {"band that does not fit starts a new page",
         tall,
         {},
         {{"MemoA", {0, top, 20}}, {"MemoB", {1, top + 10, 20}}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        load(c.bands);
        if (!c.memoText.isEmpty())
            report.setMemoText(QStringLiteral("MemoGrow"), c.memoText);
        ASSERT_TRUE(report.prepare());
        for (const auto &[name, want] : c.expected) {
            SCOPED_TRACE(name.toStdString());
            const Placement got = placementOf(report, name);
            EXPECT_EQ(got.page, want.page);
            if (want.page >= 0) {
                EXPECT_NEAR(got.top, want.top, 0.5);
                EXPECT_NEAR(got.height, want.height, 0.5);
            }
        }
    }
}

// A memo longer than several pages is cut between lines: every line arrives
// exactly once, in order, and each part stays inside the page body.
TEST_F(LayoutTest, LongMemoContinuesOnFollowingPagesWithoutLosingALine)
{
    load(QStringLiteral(
        "<masterdata name=\"M\" height=\"30\" child=\"C1\">"
        "<memo name=\"MemoHead\" height=\"30\">Kopf</memo></masterdata>"
        "<child name=\"C1\" height=\"20\"><memo name=\"MemoLong\" width=\"500\" height=\"20\" "
        "size=\"10\" grow=\"true\">x</memo></child>"
        "<pagefooter name=\"F\" height=\"40\"><systemmemo name=\"MemoPage\" top=\"10\" width=\"300\" "
        "height=\"16\">Seite [PAGE#] von [TOTALPAGES#]</systemmemo></pagefooter>"));
    const int lineCount = 200;
    report.setMemoText(QStringLiteral("MemoLong"), numberedLines(lineCount));
    ASSERT_TRUE(report.prepare());

    const auto &pages = report.preparedDocument().pages;
    ASSERT_GE(pages.size(), 3u);
    const qreal bodyBottom = 297 * 96 / 25.4 - kMargin10 - 40;
    QStringList arrived;
    for (size_t p = 0; p < pages.size(); ++p) {
        const auto parts = itemsNamed(pages[p], QStringLiteral("MemoLong"));
        ASSERT_EQ(parts.size(), 1u) << "page " << p;
        EXPECT_LE(parts.front()->rect.bottom(), bodyBottom + 0.01) << "page " << p;
        if (p > 0) {
            EXPECT_NEAR(parts.front()->rect.top(), kMargin10, 0.01);
        }
        // The part fills its page: the next line would not have fitted.
        if (p + 1 < pages.size()) {
            EXPECT_GT(parts.front()->rect.bottom() + 14.86, bodyBottom);
        }
        arrived += itemText(*parts.front()).split(u'\n', Qt::SkipEmptyParts);
    }
    EXPECT_EQ(arrived.join(u'\n'), numberedLines(lineCount));
    // The footer stands on every page.
    for (const auto &page : pages)
        EXPECT_EQ(itemsNamed(page, QStringLiteral("MemoPage")).size(), 1u);
}

// A justified paragraph of several pages, and a "word" of thousands of
// letters, arrive whole and in order across the pages; a text beyond the
// memo limit is cut with a note instead of exhausting the machine.
TEST_F(LayoutTest, HostileTextsArriveWholeOrAreCutWithANote)
{
    load(QStringLiteral("<masterdata name=\"M\" height=\"20\"><memo name=\"MemoLong\" width=\"500\" "
                        "height=\"20\" size=\"10\" align=\"justify\" grow=\"true\">x</memo></masterdata>"));
    QStringList words;
    for (int i = 0; i < 2500; ++i)
        words << QStringLiteral("Wort%1").arg(i);
    const QString endless(6000, u'w');
    for (const QString &text : {words.join(u' '), QStringLiteral("Anfang ") + endless + QStringLiteral(" Ende")}) {
        report.setMemoText(QStringLiteral("MemoLong"), text);
        ASSERT_TRUE(report.prepare());
        const auto &pages = report.preparedDocument().pages;
        QString arrived;
        for (const auto &page : pages)
            for (const auto *part : itemsNamed(page, QStringLiteral("MemoLong")))
                arrived += itemText(*part);
        arrived.remove(u'\n').remove(QChar::LineSeparator);
        QString expected = text;
        EXPECT_EQ(arrived.remove(u' '), expected.remove(u' '));
    }
    EXPECT_GE(report.preparedDocument().pages.size(), 2u);

    const QString huge = QString(engine::Report::kMaxMemoCharacters, u'a') + QStringLiteral("zuviel");
    report.setMemoText(QStringLiteral("MemoLong"), huge);
    const QString kept = report.findObject(QStringLiteral("MemoLong"))->text;
    EXPECT_TRUE(kept.startsWith(huge.left(engine::Report::kMaxMemoCharacters)));
    EXPECT_TRUE(kept.endsWith(QStringLiteral("\n[Text nach 1.000.000 Zeichen gekürzt]")));
    EXPECT_FALSE(kept.contains(QStringLiteral("zuviel")));
    const std::vector<engine::Report::CutText> cut = report.takeCutTexts();
    ASSERT_EQ(cut.size(), 1u);
    EXPECT_EQ(cut[0].objectName, "MemoLong");
    EXPECT_EQ(cut[0].fullLength, huge.size());
    EXPECT_TRUE(report.takeCutTexts().empty());
}

// A text too long is cut where nothing of its markup is split: not inside a
// tag or character reference of a memo's markup, not between the halves of
// a character, and at the end of a word where one ends shortly before.
TEST(MemoCut, NeverInsideMarkupOrACharacter)
{
    const QString word(100, u'x'); // no word end within reach: the cut stays
    const struct {
        const char *name;
        QString text;
        qsizetype limit;
        bool html;
        QString kept;
    } cases[] = {
        {"plain, in a word", word + "yz", 101, false, word + "y"},
        {"plain, at a word's end", "ist fett gedruckt", 11, false, "ist fett "},
        {"inside a tag", word + "<b>fett</b>", 102, true, word},
        {"inside a closing tag", word + "<b>fett</b>", 108, true, word + "<b>fett"},
        {"inside a reference", word + "&amp;x", 103, true, word},
        {"tag characters in plain text", word + "<b>", 102, false, word + "<b"},
        {"between surrogate halves", word + QString::fromUtf8("😀"), 101, false, word},
        {"short enough", "kurz", 10, true, "kurz"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.text.left(engine::safeCutPosition(c.text, c.limit, c.html)), c.kept);
    }
}

// A band allowed to split starts its text on the current page; a band that
// is not stays together on the next one, heading included.
TEST_F(LayoutTest, SplittableBandFillsTheRestOfThePage)
{
    const QString bands = QStringLiteral(
        "<masterdata name=\"M\" height=\"900\" child=\"C1\"><memo name=\"MemoA\" "
        "height=\"20\">a</memo></masterdata>"
        "<child name=\"C1\" height=\"40\" split=\"%1\"><memo name=\"MemoH\" height=\"20\" "
        "bold=\"true\">Kopf</memo>"
        "<memo name=\"MemoText\" top=\"22\" width=\"500\" height=\"15\" grow=\"true\">x</memo></child>");
    for (const bool split : {true, false}) {
        SCOPED_TRACE(split ? "split" : "keep together");
        load(bands.arg(split ? "true" : "false"));
        report.setMemoText(QStringLiteral("MemoText"), numberedLines(20));
        ASSERT_TRUE(report.prepare());
        const Placement heading = placementOf(report, QStringLiteral("MemoH"));
        const Placement text = placementOf(report, QStringLiteral("MemoText"));
        EXPECT_EQ(heading.page, split ? 0 : 1);
        EXPECT_EQ(text.page, heading.page);
        EXPECT_NEAR(text.top - heading.top, 22, 0.01);
    }
}

// Two columns of sections in one band: hiding a section in the middle of a
// column closes its gap in a collapsing band, while an ordinary band keeps
// it; the other column and what grew above stay where they are.
TEST_F(LayoutTest, CollapsingBandClosesTheGapsOfHiddenObjects)
{
    const QString bands = QStringLiteral(
        "<masterdata name=\"M\" height=\"104\" child=\"C1\" collapse=\"%1\">"
        "<memo name=\"MemoA\" top=\"0\" width=\"200\" height=\"16\">a</memo>"
        "<memo name=\"MemoBH\" top=\"20\" width=\"200\" height=\"16\">Kopf</memo>"
        "<memo name=\"MemoB\" top=\"40\" width=\"200\" height=\"16\">b</memo>"
        "<memo name=\"MemoC\" top=\"60\" width=\"200\" height=\"16\">c</memo>"
        "<memo name=\"MemoD\" top=\"80\" width=\"200\" height=\"16\">d</memo>"
        "<memo name=\"MemoRight\" left=\"300\" top=\"40\" width=\"200\" height=\"16\">r</memo>"
        "</masterdata><child name=\"C1\" height=\"10\"><memo name=\"MemoNext\">n</memo></child>");
    for (const bool collapse : {false, true}) {
        SCOPED_TRACE(collapse ? "collapse" : "keep");
        load(bands.arg(collapse ? "true" : "false"));
        report.setMemoText(QStringLiteral("MemoA"), numberedLines(3)); // grows by about 29
        report.setObjectVisible(QStringLiteral("MemoBH"), false);
        report.setObjectVisible(QStringLiteral("MemoB"), false);
        ASSERT_TRUE(report.prepare());
        const qreal grown = placementOf(report, QStringLiteral("MemoA")).height - 16;
        EXPECT_GT(grown, 20);
        const qreal expectedC = kMargin10 + 60 + grown - (collapse ? 40 : 0);
        EXPECT_NEAR(placementOf(report, QStringLiteral("MemoC")).top, expectedC, 0.01);
        EXPECT_NEAR(placementOf(report, QStringLiteral("MemoD")).top, expectedC + 20, 0.01);
        EXPECT_NEAR(placementOf(report, QStringLiteral("MemoRight")).top, kMargin10 + 40, 0.01);
        EXPECT_TRUE(itemsNamed(report.preparedDocument().pages[0], QStringLiteral("MemoB")).empty());
        // The band ends its designed 8 units below its lowest object.
        EXPECT_NEAR(placementOf(report, QStringLiteral("MemoNext")).top, expectedC + 20 + 16 + 8, 0.01);
    }
}

// A heading band kept with the next band goes to the next page with it
// instead of standing alone at the foot of a page.
TEST_F(LayoutTest, HeadingKeptWithTheBandThatFollows)
{
    const QString bands = QStringLiteral(
        "<masterdata name=\"M\" height=\"1000\" child=\"H\"><memo name=\"MemoFill\" height=\"20\">f</memo>"
        "</masterdata>"
        "<child name=\"H\" height=\"20\" keepwithnext=\"%1\" child=\"T\"><memo name=\"MemoH\" "
        "height=\"20\">Kopf</memo></child>"
        "<child name=\"T\" height=\"60\"><memo name=\"MemoT\" height=\"60\">Text</memo></child>");
    for (const bool keep : {false, true}) {
        SCOPED_TRACE(keep ? "keep" : "alone");
        load(bands.arg(keep ? "true" : "false"));
        ASSERT_TRUE(report.prepare());
        EXPECT_EQ(placementOf(report, QStringLiteral("MemoH")).page, keep ? 1 : 0);
        EXPECT_EQ(placementOf(report, QStringLiteral("MemoT")).page, 1);
    }
}

// A splittable band cut between whole objects keeps its upper part on the
// page; only a heading-sized part moves on with the rest.
TEST_F(LayoutTest, SplitBetweenWholeObjectsKeepsTheUpperPart)
{
    const QString bands = QStringLiteral(
        "<masterdata name=\"M\" height=\"900\" child=\"C\"><memo name=\"MemoFill\" height=\"20\">f</memo>"
        "</masterdata>"
        "<child name=\"C\" height=\"240\" split=\"true\">"
        "<memo name=\"MemoA\" top=\"0\" width=\"200\" height=\"%1\">a</memo>"
        "<memo name=\"MemoB\" top=\"140\" width=\"200\" height=\"100\">b</memo></child>");
    for (const int upper : {100, 30}) {
        SCOPED_TRACE(upper);
        load(bands.arg(upper));
        ASSERT_TRUE(report.prepare());
        EXPECT_EQ(placementOf(report, QStringLiteral("MemoA")).page, upper == 100 ? 0 : 1);
        EXPECT_EQ(placementOf(report, QStringLiteral("MemoB")).page, 1);
    }
}

// Counters count the whole document, pages of later prepares included.
TEST_F(LayoutTest, PageCountersCoverAppendedPrepares)
{
    load(QStringLiteral(
        "<masterdata name=\"M\" height=\"20\"><memo name=\"MemoA\" height=\"20\">a</memo></masterdata>"
        "<pagefooter name=\"F\" height=\"20\"><systemmemo name=\"MemoPage\" height=\"16\" "
        "width=\"300\">Seite [PAGE#] von [TOTALPAGES#]</systemmemo></pagefooter>"));
    ASSERT_TRUE(report.prepare(true));
    ASSERT_TRUE(report.prepare(false));
    ASSERT_TRUE(report.prepare(false));
    const auto &pages = report.preparedDocument().pages;
    ASSERT_EQ(pages.size(), 3u);
    for (int p = 0; p < 3; ++p) {
        const auto footer = itemsNamed(pages[p], QStringLiteral("MemoPage"));
        ASSERT_EQ(footer.size(), 1u);
        const auto resolved = engine::resolveCounters(*footer.front()->text.document, p, 3);
        EXPECT_EQ(resolved->toPlainText().remove(QChar::SoftHyphen), QStringLiteral("Seite %1 von 3").arg(p + 1));
    }
    // Preparing with clearing starts again.
    ASSERT_TRUE(report.prepare(true));
    EXPECT_EQ(report.preparedPageCount(), 1);
}

// The program compares measured heights with thresholds such as 15, 22,
// 27 and 40: one line of an 8 to 10 pt font must stay below 15 and two
// lines must exceed 22.
TEST_F(LayoutTest, NeededHeightOfOneAndTwoLines)
{
    for (const qreal size : {8.0, 8.25, 9.0, 10.0}) {
        SCOPED_TRACE(size);
        load(QStringLiteral("<masterdata name=\"M\" height=\"20\"><memo name=\"MemoCheck\" width=\"300\" "
                            "size=\"%1\">x</memo></masterdata>")
                 .arg(size));
        report.setMemoText(QStringLiteral("MemoCheck"), QStringLiteral("   Außenwanddämmung ...."));
        const qreal one = report.memoNeededHeight(QStringLiteral("MemoCheck")).value();
        report.setMemoText(
            QStringLiteral("MemoCheck"),
            QStringLiteral("   Außenwanddämmung mit einem sehr langen Titel, der umbricht ......"));
        const qreal wrapped = report.memoNeededHeight(QStringLiteral("MemoCheck")).value();
        EXPECT_LT(one, 15);
        EXPECT_GT(wrapped, 22);
        EXPECT_NEAR(wrapped, 2 * one, 0.2);
    }
    EXPECT_FALSE(report.memoNeededHeight(QStringLiteral("Missing")).has_value());
}

} // namespace
