/*
 * Helpers shared by the engine tests: template XML, files in temporary directories, loading and
 * preparing reports, the text of prepared items, host tool runs and encoded images. Helpers that
 * return a value report problems with gtest's non-fatal checks, so the calling test goes on and
 * fails on whatever it checks next.
 */
#include "enginetestsupport.h"
#include "engine/rtf/rtfreader.h"
#include "support/hosttools.h"

#include <QBuffer>
#include <QFile>
#include <QTextCursor>
#include <QTextDocument>
#include <gtest/gtest.h>

namespace enginetest {

// The steps must run in this order: loading the RTF_Import template, then setting the RTF's
// document as the rich text "Rich", then preparing the report.
void prepareCustomText(engine::Report &report, const QByteArray &rtf)
{
    engine::TemplateError error;
    EXPECT_TRUE(report.loadFromFile(QStringLiteral(BRIXTAL_TEMPLATES "/RTF_Import.fr3"), &error))
        << error.text().toStdString();
    QTextDocument document;
    const engine::RtfReadResult read = engine::readRtf(rtf, document);
    EXPECT_TRUE(read.ok) << read.errorText.toStdString();
    report.setRichDocument(QStringLiteral("Rich"), document);
    EXPECT_TRUE(report.prepare());
}

QString pageTemplate(const QString &bands, const QString &pageAttributes)
{
    // %1 takes the page attributes and %2 the band XML. Empty attributes give a 210 by 297 page
    // with margins of 10 on every side.
    return QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<report>\n"
                          "<page name=\"Page1\" %1>\n%2\n</page>\n</report>\n")
        .arg(pageAttributes.isEmpty() ? QStringLiteral("width=\"210\" height=\"297\" left=\"10\" top=\"10\" "
                                                       "right=\"10\" bottom=\"10\"")
                                      : pageAttributes,
             bands);
}

QString writeFile(const QTemporaryDir &dir, const QString &name, const QByteArray &content)
{
    const QString path = dir.filePath(name);
    QFile file(path);
    // A file that cannot be opened marks the test failed, but the path is still returned.
    if (!file.open(QIODevice::WriteOnly))
        ADD_FAILURE() << "cannot write " << path.toStdString();
    file.write(content);
    return path;
}

void loadXml(engine::Report &report, const QTemporaryDir &dir, const QString &xml)
{
    // Always named t.fr3, so a second load in the same directory overwrites the first file.
    const QString path = writeFile(dir, QStringLiteral("t.fr3"), xml.toUtf8());
    engine::TemplateError error;
    // ASSERT leaves only loadXml; the calling test keeps running after a failed load.
    ASSERT_TRUE(report.loadFromFile(path, &error)) << error.text().toStdString();
}

QString itemText(const engine::PreparedItem &item)
{
    // An item without a text document yields an empty string.
    if (!item.text.document)
        return {};
    QTextCursor cursor(item.text.document.get());
    cursor.setPosition(item.text.fromPosition);
    // A negative toPosition means up to the end. characterCount counts the final paragraph
    // separator, so "Ab" gives 3 and the selection ends at 2.
    const int end =
        item.text.toPosition < 0 ? item.text.document->characterCount() - 1 : item.text.toPosition;
    cursor.setPosition(end, QTextCursor::KeepAnchor);
    // As a reader gets it: without the soft hyphens of the hyphenation.
    return cursor.selectedText().replace(QChar::ParagraphSeparator, u'\n').remove(QChar::SoftHyphen);
}

std::vector<const engine::PreparedItem *> itemsNamed(const engine::PreparedPage &page, const QString &name)
{
    std::vector<const engine::PreparedItem *> found;
    // Searches the body items, then the footer, and returns every item with that name, so
    // duplicates all appear in that order.
    for (const auto *list : {&page.items, &page.footer}) {
        for (const engine::PreparedItem &item : *list) {
            if (item.name == name)
                found.push_back(&item);
        }
    }
    return found;
}

QString runTool(const QString &program, const QStringList &arguments, int *exitCode)
{
    const testsupport::ToolRun run = testsupport::runHostTool(program, arguments);
    if (exitCode)
        *exitCode = run.exitCode;
    return run.output;
}

QByteArray encoded(const QImage &image, const char *format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    // The QBuffer writes straight into bytes, which holds the image in the given format once save
    // returns.
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

QByteArray solidPng(const QSize &size, const QColor &colour)
{
    // A single-colour RGB32 picture of the given size, returned as PNG bytes.
    QImage picture(size, QImage::Format_RGB32);
    picture.fill(colour);
    return encoded(picture, "PNG");
}

} // namespace enginetest
