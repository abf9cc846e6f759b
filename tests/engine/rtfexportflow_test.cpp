#include "engine/prepareddocument.h"
#include "engine/rtf/rtfexport.h"
#include "engine/rtf/rtfreader.h"
#include "engine/units.h"
#include "enginetestsupport.h"
#include "rtftestsupport.h"

#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <gtest/gtest.h>

// A word processor lays text out with its own metrics and may need a line
// more or less per page than we did. Text that flows over pages must flow
// on in its RTF, or a line pushed over leaves a page of its own.
namespace {

using engine::PreparedDocument;
using engine::PreparedItem;
using engine::PreparedPage;

std::shared_ptr<QTextDocument> linesDocument(const QString &word, int count)
{
    auto document = std::make_shared<QTextDocument>();
    document->setDefaultFont(QFont(QStringLiteral("Arial"), 10));
    QTextCursor cursor(document.get());
    for (int line = 1; line <= count; ++line) {
        if (line > 1)
            cursor.insertBlock();
        cursor.insertText(word + QString::number(line));
    }
    return document;
}

PreparedItem slice(const std::shared_ptr<QTextDocument> &document, int fromLine, int toLine, qreal left,
                   qreal width, int bandRow)
{
    PreparedItem item;
    item.rect = QRectF(left, engine::mmToUnits(10), width, 900);
    item.bandRow = bandRow;
    item.text.document = document;
    item.text.fromPosition = document->findBlockByNumber(fromLine - 1).position();
    const QTextBlock end = document->findBlockByNumber(toLine);
    item.text.toPosition = end.isValid() ? end.position() : -1;
    return item;
}

} // namespace

TEST(RtfExportFlow, textFlowingOverPagesLeavesNoPageWithAFewLinesInTheWordProcessor)
{
    const qreal margin = engine::mmToUnits(10);
    // Our pages held 75 lines of 10 pt; a word processor fits about 68.
    const auto single = linesDocument(QStringLiteral("Eins"), 100);
    const auto left = linesDocument(QStringLiteral("Links"), 100);
    const auto right = linesDocument(QStringLiteral("Rechts"), 3);
    PreparedDocument document;
    PreparedPage page;
    page.items = {slice(single, 1, 75, margin, 700, 0)};
    document.pages.push_back(page);
    page.items = {slice(single, 76, 100, margin, 700, 0)};
    document.pages.push_back(page);
    // Side by side: a long column beside a short one, continued alone.
    page.items = {slice(left, 1, 75, margin, 340, 1), slice(right, 1, 3, margin + 360, 340, 1)};
    document.pages.push_back(page);
    page.items = {slice(left, 76, 100, margin, 340, 1)};
    document.pages.push_back(page);

    QTemporaryDir dir;
    const QString rtf = dir.filePath(QStringLiteral("fluss.rtf"));
    QString error;
    {
        const engine::ExportResult written = engine::exportRtf(document, rtf);
        ASSERT_TRUE(written.ok) << written.errorMessage.toStdString();
    }
    const QString pdf = rtftest::convertWithLibreOffice(rtf, QStringLiteral("pdf"), dir.path(), &error);
    ASSERT_FALSE(pdf.isEmpty()) << error.toStdString();
    const QStringList pages = enginetest::runTool(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")})
                                  .split(u'\f', Qt::SkipEmptyParts);
    EXPECT_EQ(pages.size(), 4);
    for (int i = 0; i < pages.size(); ++i)
        EXPECT_GE(rtftest::wordsOf(pages[i]).size(), 20)
            << "page " << i + 1 << ": " << pages[i].toStdString();
    // A page that begins with new content still begins a page.
    ASSERT_GE(pages.size(), 3);
    EXPECT_TRUE(rtftest::wordsOf(pages[2]).contains(QStringLiteral("Links1")));
    EXPECT_FALSE(rtftest::wordsOf(pages[1]).contains(QStringLiteral("Links1")));
}

TEST(RtfExportFlow, aParagraphCutByThePageBreakStaysOneParagraph)
{
    auto memo = std::make_shared<QTextDocument>();
    memo->setPlainText(
        QStringLiteral("Erster Absatz.\nDer zweite Absatz wird vom Seitenumbruch geteilt.\nDritter."));
    const int cut = memo->find(QStringLiteral("Seitenumbruch")).selectionStart();
    PreparedDocument document;
    PreparedPage page;
    PreparedItem item;
    item.rect = QRectF(40, 40, 600, 900);
    item.text.document = memo;
    item.text.toPosition = cut;
    page.items = {item};
    document.pages.push_back(page);
    item.text.fromPosition = cut;
    item.text.toPosition = -1;
    page.items = {item};
    document.pages.push_back(page);

    QTextDocument back;
    ASSERT_TRUE(engine::readRtf(engine::rtfFromPreparedDocument(document), back).ok);
    EXPECT_EQ(back.toPlainText(), memo->toPlainText());
}
