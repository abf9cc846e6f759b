#include "enginetestsupport.h"

#include "engine/layout/textlayout.h"
#include "engine/layout/textparts.h"
#include "engine/rtf/rtfreader.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>
#include <gtest/gtest.h>
#include <set>

using namespace enginetest;
using engine::PreparedItem;
using engine::Report;

namespace {

// Everything a rich view shows, page after page, and the items it took.
struct Arrival {
    QString text;
    std::vector<const PreparedItem *> items;
    std::set<const QTextDocument *> documents;
};

Arrival arrivalOf(const Report &report, const QString &name)
{
    Arrival arrival;
    for (const auto &page : report.preparedDocument().pages)
        for (const PreparedItem *item : itemsNamed(page, name)) {
            // A part ends with its last paragraph, without a paragraph mark.
            if (!arrival.items.empty() && arrival.items.back()->text.document != item->text.document &&
                !arrival.text.endsWith(u'\n'))
                arrival.text += u'\n';
            arrival.text += itemText(*item);
            arrival.items.push_back(item);
            arrival.documents.insert(item->text.document.get());
        }
    return arrival;
}

class LongTextTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        loadXml(report, dir,
                pageTemplate(QStringLiteral("<masterdata name=\"M\" height=\"20\"><rich name=\"Rich\" width=\"700\" "
                                            "height=\"20\" size=\"10\"/></masterdata>")));
    }
    Arrival prepareRtf(const QByteArray &body)
    {
        QTextDocument document;
        EXPECT_TRUE(engine::readRtf("{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0\\fs20 " + body + "\\par}", document).ok);
        EXPECT_TRUE(report.setRichDocument(QStringLiteral("Rich"), document));
        EXPECT_TRUE(report.prepare());
        return arrivalOf(report, QStringLiteral("Rich"));
    }
    QTemporaryDir dir;
    Report report;
};

// Tens of thousands of paragraphs are taller than one document's layout
// copes with: they arrive whole and in order in several documents, each of
// a height the layout handles, and stand on the pages as one text would: a
// part continues right below the one before (with the paragraph spacing
// between them), and the pages are filled as by one document.
TEST_F(LongTextTest, ManyParagraphsArriveWholeAndInOrderAcrossParts)
{
    constexpr int count = 60000;
    QByteArray body;
    QString expected;
    for (int i = 1; i <= count; ++i) {
        body += "\\pard\\sa40 Absatz " + QByteArray::number(i) + "\\par\n";
        expected += QStringLiteral("Absatz %1\n").arg(i);
    }
    const Arrival arrival = prepareRtf(body);
    EXPECT_EQ(arrival.text.trimmed(), expected.trimmed());
    EXPECT_GT(arrival.documents.size(), 1u);
    for (const QTextDocument *document : arrival.documents)
        EXPECT_LT(engine::documentHeight(*document) * engine::kLayoutScale, 1 << 23);

    // \sa40 is 2 pt below each paragraph: the same between two parts.
    const qreal spacing = 40 / 15.0;
    int seams = 0;
    for (size_t i = 1; i < arrival.items.size(); ++i) {
        const PreparedItem &above = *arrival.items[i - 1];
        const PreparedItem &below = *arrival.items[i];
        if (above.text.document == below.text.document || below.rect.top() < above.rect.bottom())
            continue; // a new page, not a new part
        ++seams;
        EXPECT_NEAR(below.rect.top() - above.rect.bottom(), spacing, 0.01);
    }
    EXPECT_GT(seams, 0);

    // Every page but the last holds as many paragraphs as the first.
    const auto &pages = report.preparedDocument().pages;
    const auto paragraphsOn = [](const engine::PreparedPage &page) {
        int n = 0;
        for (const PreparedItem *item : itemsNamed(page, QStringLiteral("Rich")))
            n += int(itemText(*item).count(u'\n'));
        return n;
    };
    const int perPage = paragraphsOn(pages.front());
    ASSERT_GT(perPage, 0);
    EXPECT_EQ(int(pages.size()), (count + perPage - 1) / perPage);
}

// A paragraph of megabytes, of words or of one word, arrives whole: every
// word in its order, none split where the paragraph is cut into pieces.
TEST_F(LongTextTest, GiantParagraphArrivesWholeWithEveryWord)
{
    QByteArray words;
    for (int i = 0; words.size() < 3 << 20; ++i)
        words += "Wort" + QByteArray::number(i) + ' ';
    const QByteArray endless(1 << 20, 'w');
    for (const QByteArray &text : {words, "Anfang " + endless + " Ende"}) {
        const Arrival arrival = prepareRtf(text);
        // Pieces are cut after a blank, or inside a word that fills lines.
        QString arrived = arrival.text;
        arrived.remove(u'\n');
        const QStringList words = arrived.split(u' ', Qt::SkipEmptyParts);
        const QStringList expected = QString::fromLatin1(text).split(u' ', Qt::SkipEmptyParts);
        EXPECT_TRUE(words == expected) << words.size() << " words arrived of " << expected.size();
        EXPECT_GT(report.preparedDocument().pages.size(), 100u);
    }
}

// A paragraph beyond the limit is cut into paragraphs that read as one: its
// spacing above, first-line indent and list label stand once, at its start,
// its spacing below at its end; shorter paragraphs stay as they are.
TEST(SplitLongParagraphs, PiecesReadAsOneParagraph)
{
    QTextDocument document;
    QTextCursor cursor(&document);
    QTextBlockFormat format;
    format.setTopMargin(6);
    format.setBottomMargin(9);
    format.setTextIndent(20);
    cursor.setBlockFormat(format);
    QTextListFormat bullets;
    bullets.setStyle(QTextListFormat::ListDisc);
    cursor.createList(bullets);
    QString longText;
    while (longText.size() < 2 * engine::kLongestParagraph + 500)
        longText += QStringLiteral("Daemmung der Fassade ");
    cursor.insertText(longText);
    cursor.insertBlock(format);
    cursor.insertText(QStringLiteral("kurz"));

    engine::splitLongParagraphs(document);

    ASSERT_EQ(document.blockCount(), 4);
    const QTextBlock first = document.begin();
    const QTextBlock middle = first.next();
    const QTextBlock last = middle.next();
    EXPECT_EQ(first.text() + middle.text() + last.text(), longText);
    EXPECT_LE(first.length(), engine::kLongestParagraph + 1);
    EXPECT_TRUE(first.text().endsWith(u' ')); // cut after a blank
    EXPECT_EQ(first.blockFormat().topMargin(), 6);
    EXPECT_EQ(first.blockFormat().textIndent(), 20);
    EXPECT_EQ(first.blockFormat().bottomMargin(), 0);
    EXPECT_NE(first.textList(), nullptr);
    for (const QTextBlock &piece : {middle, last}) {
        EXPECT_EQ(piece.blockFormat().topMargin(), 0);
        EXPECT_EQ(piece.blockFormat().textIndent(), 0);
        EXPECT_EQ(piece.textList(), nullptr);
        EXPECT_EQ(piece.blockFormat().indent(), first.textList()->format().indent());
    }
    EXPECT_EQ(middle.blockFormat().bottomMargin(), 0);
    EXPECT_EQ(last.blockFormat().bottomMargin(), 9);
    EXPECT_EQ(document.lastBlock().text(), QStringLiteral("kurz"));
    EXPECT_EQ(document.lastBlock().blockFormat().topMargin(), 6);
}

} // namespace
