// Feeds arbitrary bytes to the RTF reader and lays the document out, as a
// rich view would. Any input must end in a document or an error: no crash,
// no hang, no runaway memory.
#include "engine/rtfreader.h"

#include <QGuiApplication>
#include <QTextDocument>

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
    QTextDocument document;
    const engine::RtfReadResult result = engine::readRtf(rtf, document, {});
    if (result.ok) {
        document.setTextWidth(600);
        (void)document.size();
    } else if (result.errorText.isEmpty() || !document.isEmpty()) {
        abort(); // an error must say what is wrong and leave nothing half read
    }
    return 0;
}
