/*
 * Builds small PreparedDocument inputs for the Word export tests, and reads back the PDF a word
 * processor made of an export. textItem wraps text in an Arial QTextDocument, band adds fixed
 * margins, and pageBreakBeforeTable and indexedDocument combine the two. On the reading side,
 * pdfWords and pdfPages run pdftotext. expectNumbersOnTheirEntries and captionLines then search
 * those words for the markers Z<i>Z and H<i>H and for the word "Namen", which indexedDocument and
 * threeLineCaption place at the end of each caption.
 */
#include "wordtestsupport.h"

#include "enginetestsupport.h"

#include <QFont>
#include <QRegularExpression>
#include <QTextCursor>
#include <QTextDocument>
#include <gtest/gtest.h>

#include <map>
#include <set>

namespace wordtest {

using engine::PreparedBand;
using engine::PreparedDocument;
using engine::PreparedItem;

std::shared_ptr<QTextDocument> textDocument(const QString &text, qreal points, bool bold)
{
    auto document = std::make_shared<QTextDocument>();
    QFont font(QStringLiteral("Arial"));
    font.setPointSizeF(points);
    font.setBold(bold);
    document->setDefaultFont(font);
    QTextCursor(document.get()).insertText(text);
    return document;
}

PreparedItem textItem(const QString &text, QRectF rect, engine::ObjectRole role, engine::BandRole bandRole)
{
    PreparedItem item;
    item.rect = rect;
    item.role = role;
    item.bandRole = bandRole;
    // Auto items get 10 pt regular text; every other role gets 14 pt bold.
    item.text.document =
        textDocument(text, role == engine::ObjectRole::Auto ? 10 : 14, role != engine::ObjectRole::Auto);
    return item;
}

PreparedBand band(std::vector<PreparedItem> items, qreal height, int page, bool startsPage)
{
    PreparedBand result;
    result.items = std::move(items);
    result.height = height;
    result.page = page;
    result.startsPage = startsPage;
    // Every band gets the same margins: 20 left, 15 top, 15 right and 12 bottom, in QMarginsF's
    // order.
    result.marginsMm = QMarginsF(20, 15, 15, 12);
    return result;
}

PreparedDocument pageBreakBeforeTable()
{
    PreparedDocument document;
    // The first band is on page 0. The table band is on page 1 with startsPage set, so the break
    // must fall before the row.
    document.bands.push_back(
        band({textItem(QStringLiteral("Erste Seite P1P"), QRectF(0, 0, 661, 16))}, 20, 0, true));
    // Both cells carry BandRole::TableRow and stand side by side at x 0 and x 341, each 300 wide.
    document.bands.push_back(band({textItem(QStringLiteral("Links T1T"), QRectF(0, 0, 300, 16),
                                            engine::ObjectRole::Auto, engine::BandRole::TableRow),
                                   textItem(QStringLiteral("Rechts T2T"), QRectF(341, 0, 300, 16),
                                            engine::ObjectRole::Auto, engine::BandRole::TableRow)},
                                  20, 1, true));
    return document;
}

PreparedDocument indexedDocument(int count)
{
    PreparedDocument document;
    // The index band has a 610-wide Toc item for the captions and a second Toc item at x 616 for
    // the page numbers.
    PreparedBand index =
        band({textItem(QStringLiteral("Eintraege"), QRectF(0, 0, 610, 16), engine::ObjectRole::Toc),
              textItem(QStringLiteral("Zahlen"), QRectF(616, 0, 45, 16), engine::ObjectRole::Toc)},
             40, 0, true);
    index.headingLevels = {0, 0, 0};
    for (int i = 1; i <= count; ++i) {
        // A category line opens every ten entries. For i = 1, 11 and 21, i / 10 + 1 gives K1K, K2K
        // and K3K. Category lines carry an empty link and 0.
        if (i % 10 == 1)
            index.indexLines.push_back({QStringLiteral("Kategorie K%1K:").arg(i / 10 + 1), {}, 0});
        // Entry i links to anchor _Eintrag<i>. Its last field, i + 2, is one more than the 0-based
        // page i + 1 that the loop below gives entry i's band.
        index.indexLines.push_back(
            {QStringLiteral("Maßnahme Z%1Z mit Namen").arg(i), QStringLiteral("_Eintrag%1").arg(i), i + 2});
    }
    document.bands.push_back(std::move(index));
    // Entry i gets its own band, which starts page i + 1 and holds the heading marker H<i>H. It
    // also gets an anchor with the same name that its index line links to.
    for (int i = 1; i <= count; ++i) {
        document.bands.push_back(
            band({textItem(QStringLiteral("Überschrift H%1H").arg(i), QRectF(0, 0, 540, 24),
                           engine::ObjectRole::Heading1),
                  textItem(QStringLiteral("Text des Eintrags."), QRectF(0, 30, 661, 16))},
                 50, i + 1, true));
        document.anchors.push_back(
            {QStringLiteral("_Eintrag%1").arg(i), QStringLiteral("Eintrag"), 0, i + 1, 0});
    }
    return document;
}

std::vector<Word> pdfWords(const QString &pdf)
{
    // With -bbox, pdftotext writes an HTML listing with one <word> element and its box per line;
    // "-" sends the listing to standard output.
    const QString html =
        enginetest::runTool(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    static const QRegularExpression pageStart(QStringLiteral("<page "));
    // Only xMin, yMax and the word text are captured; yMin and xMax must match but are dropped.
    static const QRegularExpression word(QStringLiteral(
        "<word xMin=\"([\\d.]+)\" yMin=\"[\\d.]+\" xMax=\"[\\d.]+\" yMax=\"([\\d.]+)\">([^<]*)</word>"));
    std::vector<Word> words;
    int page = 0;
    for (const QString &line : html.split(u'\n')) {
        // Each "<page " line raises the counter before its words, so words get 1-based pages; a
        // word before any page line would get 0.
        if (line.contains(pageStart))
            ++page;
        const QRegularExpressionMatch match = word.match(line);
        if (match.hasMatch())
            words.push_back(
                {page, match.captured(1).toDouble(), match.captured(2).toDouble(), match.captured(3)});
    }
    return words;
}

QStringList pdfPages(const QString &pdf)
{
    // pdftotext ends each page with a form feed, so splitting on '\f' and skipping empty parts
    // gives one string per page.
    return enginetest::runTool(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")})
        .split(u'\f', Qt::SkipEmptyParts);
}

void expectNumbersOnTheirEntries(const std::vector<Word> &words, int count)
{
    // emplace keeps the first word with a given text, so a marker that occurs twice resolves to
    // its first occurrence.
    std::map<QString, const Word *> byText;
    for (const Word &word : words)
        byText.emplace(word.text, &word);
    for (int i = 1; i <= count; ++i) {
        const auto heading = byText.find(QStringLiteral("H%1H").arg(i));
        const auto marker = byText.find(QStringLiteral("Z%1Z").arg(i));
        ASSERT_NE(heading, byText.end()) << i;
        ASSERT_NE(marker, byText.end()) << i;
        // The caption ends with "Namen" on its last line, after the marker
        // (the dot leader may join it in the PDF's words).
        const Word *last = nullptr;
        // Finds the marker's own element in words, then walks forward to the first word starting
        // with "Namen", which ends that caption.
        for (auto it = words.begin(); it != words.end() && !last; ++it)
            if (&*it == marker->second)
                for (auto next = it; next != words.end(); ++next)
                    if (next->text.startsWith(QStringLiteral("Namen"))) {
                        last = &*next;
                        break;
                    }
        ASSERT_NE(last, nullptr) << i;
        // The number: the rightmost word of that line that ends in digits.
        const Word *number = nullptr;
        static const QRegularExpression endsInDigits(QStringLiteral("\\d+$"));
        // The rightmost word ending in digits on the same page, with a yMax within 1 point of the
        // "Namen" word's yMax, counts as the entry's number.
        for (const Word &word : words)
            if (word.page == last->page && std::abs(word.yMax - last->yMax) < 1.0 &&
                word.text.contains(endsInDigits) && (!number || word.xMin > number->xMin))
                number = &word;
        ASSERT_NE(number, nullptr) << "entry " << i << " has no number on its line";
        const QString digits = QRegularExpression(QStringLiteral("(\\d+)$")).match(number->text).captured(1);
        // Only the trailing digits count, so a leader fused to the number still compares. They
        // must equal the 1-based page on which H<i>H was found.
        EXPECT_EQ(digits.toInt(), heading->second->page) << "entry " << i;
    }
}

int captionLines(const std::vector<Word> &words, int entry)
{
    // Each distinct yMax counts as one line; the set merges the words of a line.
    std::set<double> lines;
    bool inCaption = false;
    for (const Word &word : words) {
        // Counting starts at the marker Z<entry>Z and stops after the first "Namen" word, which is
        // counted too.
        inCaption = inCaption || word.text == QStringLiteral("Z%1Z").arg(entry);
        // Words at x 450 or further right are taken as the numbers' column and are not counted.
        if (inCaption && word.xMin < 450)
            lines.insert(word.yMax);
        if (inCaption && word.text.startsWith(QStringLiteral("Namen")))
            break;
    }
    return int(lines.size());
}

QString threeLineCaption(int entry)
{
    // The phrase repeated six times makes the caption long enough for three index lines. It still
    // ends in "Namen", so captionLines and expectNumbersOnTheirEntries can find where it ends.
    return QStringLiteral("Maßnahme Z%1Z ").arg(entry) +
           QStringLiteral("mit einem sehr langen neuen Titel ").repeated(6) + QStringLiteral("mit Namen");
}

} // namespace wordtest
