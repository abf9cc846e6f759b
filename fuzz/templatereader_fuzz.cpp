// Feeds arbitrary bytes to the template reader and lays out whatever it
// accepts: any input must give a template or an error, never a crash, a
// hang or a runaway allocation.
#include "engine/layout/picturecache.h"
#include "engine/prepareddocument.h"
#include "engine/layout/templatelayout.h"
#include "engine/template/templatereader.h"

#include <QGuiApplication>
#include <cstdint>
#include <cstdlib>

namespace {

void ensureApplication()
{
    static int argc = 1;
    static char name[] = "templatereader_fuzz";
    static char *argv[] = {name, nullptr};
    static QGuiApplication *app = [] {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        return new QGuiApplication(argc, argv);
    }();
    (void)app;
}

// Layout cost grows with the number of pages a template can produce; keep
// each run short so the fuzzer explores instead of typesetting.
bool smallEnoughToLayOut(const engine::ReportTemplate &reportTemplate)
{
    size_t objects = 0;
    for (const auto &page : reportTemplate.pages) {
        for (const auto &band : page.bands)
            objects += band.objects.size() + 1;
    }
    return reportTemplate.pages.size() <= 4 && objects <= 64;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    ensureApplication();
    const QByteArray input(reinterpret_cast<const char *>(data), qsizetype(size));
    const engine::TemplateReadResult result = engine::readTemplateData(input, QStringLiteral("fuzz.fr3"));
    if (!result.ok) {
        if (result.error.message.isEmpty() || result.error.line < 1)
            std::abort(); // every error must say what and where
        return 0;
    }
    if (smallEnoughToLayOut(result.reportTemplate)) {
        engine::PreparedDocument document;
        engine::PictureCache pictures;
        engine::appendTemplatePages(result.reportTemplate, document, pictures);
        if (document.pages.size() < result.reportTemplate.pages.size())
            std::abort(); // every template page gives at least one page
    }
    return 0;
}
