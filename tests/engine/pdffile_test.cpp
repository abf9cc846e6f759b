#include "enginetestsupport.h"

#include "engine/pdf/pdffile.h"

#include <QBuffer>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace enginetest;

namespace {

// Page-like content that differs from stream to stream.
QByteArray content(int index, int lines)
{
    QByteArray data;
    for (int i = 0; i < lines; ++i)
        data += QByteArray::number(index) + ' ' + QByteArray::number(i) + " Td (Zeile) Tj\n";
    return data;
}

} // namespace

// Streams are written on a thread of their own while objects are gathered
// into object streams: whatever the mix, every object must be found where
// the cross-reference stream says and hold what was handed over, the
// compressed and the uncompressed alike.
TEST(PdfFile, EveryObjectIsWhereTheCrossReferenceSays)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("objekte.pdf"));
    struct Stream {
        int number;
        QByteArray data;
    };
    std::vector<Stream> streams;
    std::vector<std::pair<int, QByteArray>> objects;
    {
        QFile out(path);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        engine::PdfFile file(out);
        const int pages = file.reserve();
        const int catalog = file.object("<</Type /Catalog /Pages " + QByteArray::number(pages) + " 0 R>>");
        for (int i = 0; i < 250; ++i) {
            // Large enough together to make the painting wait for the writing.
            const QByteArray data = content(i, 2000 + i);
            if (i % 2 == 0)
                streams.push_back({file.stream("", data), data});
            else
                streams.push_back({file.stream(" /Kind /Plain", data, false), data});
            const QByteArray body = "<</Nummer " + QByteArray::number(i) + ">>";
            objects.emplace_back(file.object(body), body);
        }
        file.object(pages, "<</Type /Pages /Kids [] /Count 0>>");
        const int info = file.object("<</Title (Objekte)>>");
        file.finish(catalog, info, QByteArray(16, 'x'));
        EXPECT_FALSE(file.failed());
    }
    int exit = -1;
    const QString check = runTool("qpdf", {"--check", path}, &exit);
    EXPECT_EQ(exit, 0) << qPrintable(check);
    for (size_t i = 0; i < streams.size(); i += 7) {
        const QString data = runTool(
            "qpdf", {"--show-object=" + QString::number(streams[i].number), "--filtered-stream-data", path});
        EXPECT_EQ(data.toLatin1(), streams[i].data) << "stream " << i;
    }
    for (size_t i = 0; i < objects.size(); i += 11) {
        const QString shown = runTool("qpdf", {"--show-object=" + QString::number(objects[i].first), path});
        EXPECT_EQ(shown.trimmed().toLatin1(), objects[i].second.replace("<<", "<< ").replace(">>", " >>"))
            << "object " << i;
    }
}

// A full disk in the middle of the file: the writing stops there and says
// so, nothing after it reaches the device, and handing over more (far more
// than the writing thread lets wait) does not wait on a thread that has
// stopped writing.
TEST(PdfFile, AWriteThatFailsStopsTheFileAndIsReported)
{
    FullDevice device(100 * 1024);
    {
        engine::PdfFile file(device);
        for (int i = 0; i < 4000; ++i)
            file.stream("", content(i, 500), false);
        file.finish(file.object("<<>>"), file.object("<<>>"), QByteArray(16, 'x'));
        EXPECT_TRUE(file.failed());
    }
    EXPECT_GT(device.taken(), 0);
    EXPECT_LE(device.taken(), 100 * 1024);
}
