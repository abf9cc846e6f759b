#include "engine/prepareddocument.h"
#include "engine/rtf/rtfexport.h"
#include "enginetestsupport.h"
#include "rtftestsupport.h"
#include "support/testsupport.h"

#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextDocument>
#include <gtest/gtest.h>

namespace {

using engine::PreparedAnchor;
using engine::PreparedDocument;
using engine::PreparedItem;
using engine::PreparedPage;

PreparedItem plainText(const QString &text, QRectF rect, int bandRow)
{
    auto document = std::make_shared<QTextDocument>();
    document->setDefaultFont(QFont(QStringLiteral("Arial"), 10));
    document->setPlainText(text);
    PreparedItem item;
    item.rect = rect;
    item.bandRow = bandRow;
    item.text.document = std::move(document);
    return item;
}

PreparedPage pageWith(std::vector<PreparedItem> items)
{
    PreparedPage page;
    page.items = std::move(items);
    return page;
}

// An index page (an entries column and, one line higher, its numbers column
// whose second paragraph refers to an anchor) followed by an entry on two
// pages; the stored number is deliberately wrong, so that a word processor
// that updates the field shows whether it found the bookmark.
PreparedDocument indexedDocument(const QString &storedNumber)
{
    PreparedDocument document;
    PreparedItem entries = plainText(QStringLiteral("Kapitel Eins ........"), QRectF(76, 100, 560, 15), 0);
    PreparedItem numbers = plainText("\n" + storedNumber, QRectF(640, 85, 76, 30), 0);
    numbers.text.pageReferences = {{1, QStringLiteral("_Eintrag1")}};
    document.pages.push_back(pageWith({entries, numbers}));
    document.pages.push_back(pageWith({plainText(QStringLiteral("Vorwort"), QRectF(76, 76, 640, 15), 0)}));
    document.pages.push_back(pageWith({plainText(QStringLiteral("Kapitel Eins"), QRectF(76, 76, 640, 15), 0),
                                       plainText(QStringLiteral("Text"), QRectF(76, 100, 640, 15), 1)}));
    document.anchors.push_back({QStringLiteral("_Eintrag1"), QStringLiteral("Kapitel Eins"), 0, 2, 76});
    return document;
}

} // namespace

TEST(PreparedPages, PagesMoveToTheFrontWithTheirAnchorsAndLinks)
{
    PreparedDocument document;
    for (int i = 0; i < 5; ++i)
        document.pages.push_back(pageWith({plainText(QString::number(i), QRectF(0, 0, 10, 10), 0)}));
    document.anchors = {{"a", "A", 0, 0, 5}, {"d", "D", 0, 3, 0}, {"e", "E", 1, 4, 7}};
    document.links = {{4, QRectF(0, 0, 5, 5), "a"}, {1, QRectF(), "d"}};

    engine::movePagesToFront(document, 3); // pages 3 and 4 first: 3 4 0 1 2
    QStringList order;
    for (const PreparedPage &page : document.pages)
        order << page.items.front().text.document->toPlainText();
    EXPECT_EQ(order, (QStringList{"3", "4", "0", "1", "2"}));
    ASSERT_EQ(document.anchors.size(), 3u);
    EXPECT_EQ(document.anchors[0].name, "d") << "anchors stay in document order";
    EXPECT_EQ(document.anchors[0].page, 0);
    EXPECT_EQ(document.anchors[1].page, 1);
    EXPECT_EQ(document.anchors[2].name, "a");
    EXPECT_EQ(document.anchors[2].page, 2);
    EXPECT_EQ(document.links[0].page, 1);
    EXPECT_EQ(document.links[1].page, 3);

    engine::removePagesFrom(document, 2);
    EXPECT_EQ(document.pages.size(), 2u);
    ASSERT_EQ(document.anchors.size(), 2u);
    EXPECT_EQ(document.links.size(), 1u);

    engine::movePagesToFront(document, 0); // nothing to move
    engine::movePagesToFront(document, 7);
    engine::removePagesFrom(document, 9);
    EXPECT_EQ(document.pages.size(), 2u);
}

TEST(RtfExport, AnchorsBecomeBookmarksAndPageReferencesFields)
{
    const QByteArray rtf = engine::rtfFromPreparedDocument(indexedDocument(QStringLiteral("3")));
    const qsizetype mark = rtf.indexOf("{\\*\\bkmkstart _Eintrag1}{\\*\\bkmkend _Eintrag1}");
    ASSERT_GE(mark, 0) << rtf.toStdString();
    EXPECT_EQ(rtf.left(mark).count("\\pagebb"), 2) << "the bookmark stands on the third page";
    EXPECT_LT(mark, rtf.indexOf("Kapitel Eins}", mark)) << "before the entry's heading";
    EXPECT_TRUE(QRegularExpression(R"(\{\\field\{\\\*\\fldinst PAGEREF _Eintrag1 \\\\h \}\{\\fldrslt \{[^{}]* 3\}\}\})")
                    .match(QString::fromLatin1(rtf))
                    .hasMatch())
        << rtf.toStdString();
    // The numbers' cell keeps its place one line above the entries': the
    // entries' cell gets that distance as space before.
    EXPECT_TRUE(rtf.contains("\\sb225")) << rtf.toStdString();
    // Empty lines are sized by their paragraph mark, so its font must be
    // the line's, not the reader's default: a column with more empty lines
    // would drift away from its neighbour.
    EXPECT_FALSE(QRegularExpression(R"(\{\\f\d+\\fs\d+\}\\(par|cell))").match(QString::fromLatin1(rtf)).hasMatch())
        << rtf.toStdString();
}

TEST(RtfExport, WordProcessorFindsTheBookmarkWhenItUpdatesTheField)
{
    QTemporaryDir dir;
    const QString rtf = dir.filePath("index.rtf");
    QString error;
    {
        const engine::ExportResult written = engine::exportRtf(indexedDocument(QStringLiteral("9")), rtf);
        ASSERT_TRUE(written.ok) << written.errorMessage.toStdString();
    }
    const QString pdf = rtftest::convertWithLibreOffice(rtf, QStringLiteral("pdf"), dir.path(), &error);
    ASSERT_FALSE(pdf.isEmpty()) << error.toStdString();
    const QString firstPage = enginetest::runTool("pdftotext", {"-f", "1", "-l", "1", pdf, "-"});
    EXPECT_TRUE(firstPage.contains(QRegularExpression("\\b3\\b"))) << firstPage.toStdString();
    EXPECT_FALSE(firstPage.contains(QRegularExpression("\\b9\\b"))) << firstPage.toStdString();
}
