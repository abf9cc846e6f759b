// Feeds arbitrary bytes to the RTF reader and lays the document out, as a
// rich view would. Any input must end in a document or an error: no crash,
// no hang, no runaway memory. What was read is exported again as a page of
// RTF and read back, so the exporter meets every kind of document the
// reader can make.
#include "engine/prepareddocument.h"
#include "engine/rtf/rtfexport.h"
#include "engine/rtf/rtfreader.h"

#include <QGuiApplication>
#include <QTextDocument>

#include <memory>

#include <cstdint>
#include <cstdlib>

// Qt's font database keeps fontconfig's caches until the process ends;
// LeakSanitizer would report them at exit.
extern "C" const char *__lsan_default_suppressions()
{
    return "leak:libfontconfig\n";
}

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    static QGuiApplication app(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray rtf(reinterpret_cast<const char *>(data), qsizetype(size));
    auto document = std::make_shared<QTextDocument>();
    const engine::RtfReadResult result = engine::readRtf(rtf, *document, {});
    if (!result.ok) {
        if (result.errorText.isEmpty() || !document->isEmpty())
            abort(); // an error must say what is wrong and leave nothing half read
        return 0;
    }
    document->setTextWidth(600);
    (void)document->size();

    engine::PreparedItem item;
    item.rect = QRectF(40, 40, 600, document->size().height());
    item.text.document = document;
    engine::PreparedPage page;
    page.items.push_back(item);
    engine::PreparedDocument prepared;
    prepared.pages.push_back(page);
    QTextDocument back;
    if (!engine::readRtf(engine::rtfFromPreparedDocument(prepared), back, {}).ok)
        abort(); // our own RTF must always be readable
    return 0;
}
