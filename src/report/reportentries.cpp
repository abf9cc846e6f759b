#include "report/reportentries.h"

#include "app/appstate.h"
#include "catalogue/cataloguetree.h"
#include "catalogue/measureindex.h"
#include "report/reportcomposer.h"
#include "report/reportfile.h"

int addReportEntries(ReportComposer &composer, const AppState &state, const CatalogueTree &catalogue,
                     const QString &idList)
{
    int found = 0;
    for (const QString &id : reportEntryIds(idList)) {
        if (addReportEntry(composer, state, catalogue, id))
            ++found;
    }
    return found;
}

bool addReportEntry(ReportComposer &composer, const AppState &state, const CatalogueTree &catalogue,
                    const QString &entry)
{
    const int number = measureNumberOf(state, entry);
    QString text = entry;
    if (number == -1) {
        // A custom text is stored by its file base name, found by its display name.
        for (auto it = state.customTexts.cbegin(); it != state.customTexts.cend(); ++it) {
            if (it.value() == text)
                text = it.key();
        }
    }
    const CatalogueNode *kept = nullptr;
    for (int i = 0; i < catalogue.nodeCount(); ++i) {
        const CatalogueNode *node = catalogue.nodeAt(i);
        if (number != -1 ? node->number == number : node->text == text)
            kept = node;
    }
    if (!kept)
        return false;
    composer.addCatalogueNode(kept);
    return true;
}
