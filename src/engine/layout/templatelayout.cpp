#include "engine/layout/templatelayout.h"

#include "engine/layout/bandlayout.h"
#include "engine/layout/pagination.h"

#include <QSet>

namespace engine {
namespace {

const TemplateBand *bandNamed(const TemplatePage &page, const QString &name)
{
    for (const TemplateBand &band : page.bands) {
        if (band.name == name)
            return &band;
    }
    return nullptr;
}

std::optional<LaidOutBand> pageFooter(const TemplatePage &page, PictureCache &pictures)
{
    for (const TemplateBand &band : page.bands) {
        if (band.kind == TemplateBand::Kind::PageFooter && band.visible)
            return layoutBand(band, pictures);
    }
    return std::nullopt;
}

} // namespace

void appendTemplatePages(const ReportTemplate &reportTemplate, PreparedDocument &document,
                         PictureCache &pictures)
{
    for (const TemplatePage &page : reportTemplate.pages) {
        Paginator paginator(document, page, pageFooter(page, pictures));
        for (const TemplateBand &band : page.bands) {
            if (band.kind != TemplateBand::Kind::MasterData)
                continue;
            // The reader rejects circular chains; the set only keeps a
            // template assembled in code from looping.
            QSet<const TemplateBand *> printed;
            for (const TemplateBand *link = &band; link && !printed.contains(link);
                 link = link->childName.isEmpty() ? nullptr : bandNamed(page, link->childName)) {
                printed.insert(link);
                if (link->visible)
                    paginator.place(layoutBand(*link, pictures));
            }
        }
        paginator.finish();
    }
}

} // namespace engine
