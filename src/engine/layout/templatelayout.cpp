#include "engine/layout/templatelayout.h"

#include "engine/layout/bandlayout.h"
#include "engine/layout/pagination.h"

#include <QSet>
#include <algorithm>
#include <vector>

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

std::optional<LaidOutBand> pageFooter(const TemplatePage &page, LayoutCaches &caches)
{
    for (const TemplateBand &band : page.bands) {
        if (band.kind == TemplateBand::Kind::PageFooter && band.visible)
            return layoutBand(band, caches);
    }
    return std::nullopt;
}

// What must follow a band that keeps with the next one: a band that may
// split needs only its first line or so, another band its whole height.
qreal firstPartHeight(const LaidOutBand &band)
{
    constexpr qreal kFirstLines = 40;
    return band.allowSplit ? std::min(band.height, kFirstLines) : band.height;
}

} // namespace

void appendTemplatePages(const ReportTemplate &reportTemplate, PreparedDocument &document,
                         LayoutCaches &caches)
{
    for (const TemplatePage &page : reportTemplate.pages) {
        Paginator paginator(document, page, pageFooter(page, caches));
        for (const TemplateBand &band : page.bands) {
            if (band.kind != TemplateBand::Kind::MasterData)
                continue;
            // The reader rejects circular chains; the set only keeps a
            // template assembled in code from looping.
            QSet<const TemplateBand *> printed;
            std::vector<LaidOutBand> chain;
            for (const TemplateBand *link = &band; link && !printed.contains(link);
                 link = link->childName.isEmpty() ? nullptr : bandNamed(page, link->childName)) {
                printed.insert(link);
                if (link->visible)
                    chain.push_back(layoutBand(*link, caches));
            }
            for (size_t i = 0; i < chain.size(); ++i) {
                // Bands kept with their next one go on together (a heading,
                // the column heads of a table, its first row).
                qreal next = 0;
                for (size_t j = i + 1; j < chain.size() && chain[j - 1].keepWithNext; ++j)
                    next += chain[j].keepWithNext ? chain[j].height : firstPartHeight(chain[j]);
                paginator.place(std::move(chain[i]), next);
            }
        }
        paginator.finish();
    }
}

} // namespace engine
