#include "report/reportentries.h"

#include "app/appstate.h"
#include "app/configuration.h"
#include "app/textfiles.h"
#include "catalogue/cataloguetree.h"
#include "catalogue/measureindex.h"
#include "report/reportcomposer.h"
#include "report/reportfile.h"

#include <QDir>
#include <algorithm>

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

QString lostReportEntries(const AppState &state, const QString &idList)
{
    QStringList lost;
    for (const QString &id : reportEntryIds(idList)) {
        const bool customText = std::any_of(state.customTexts.cbegin(), state.customTexts.cend(),
                                            [&](const QString &fileBaseName) { return fileBaseName == id; });
        if (!customText && measureNumberOf(state, id) == -1 && !lost.contains(id))
            lost << id;
    }
    if (lost.isEmpty())
        return {};
    QString message = QStringLiteral("Im Bericht fehlen Einträge, die weder als Maßnahme noch als eigener Text zu "
                                     "finden sind: %1")
                          .arg(lost.join(QStringLiteral(", ")));
    if (const QString index = customTextIndexPath(state); !fileExists(index))
        message += QStringLiteral("\nDie Liste der eigenen Texte \"%1\" fehlt.")
                       .arg(QDir::toNativeSeparators(QDir::cleanPath(fsPath(index))));
    return message;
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
