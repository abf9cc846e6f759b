/*
 * Turns a stored list of report entry ids into additions through a ReportComposer. An id that
 * measureNumberOf recognises is resolved to the last catalogue node with that number. Any other id
 * is treated as a custom text's file base, mapped to its display name, or else used as a display
 * name itself, and resolved by text. addReportEntries adds the whole list under one Batch.
 * lostReportEntries names, from the ids and AppState alone, the ones that are neither measures nor
 * custom texts.
 */
#include "report/reportentries.h"

#include "app/appstate.h"
#include "app/configuration.h"
#include "app/textfiles.h"
#include "catalogue/cataloguetree.h"
#include "catalogue/measureindex.h"
#include "report/reportcomposer.h"
#include "report/reportfile.h"

#include <QDir>
#include <QHash>
#include <QSet>

namespace {

// The file base names of the custom texts and, for each, the display name
// an entry stored by it is added as (the last one in the map that names it).
struct CustomTextNames {
    QHash<QString, QString> displayNameOf;

    explicit CustomTextNames(const AppState &state)
    {
        // Inverts customTexts, whose values are file bases; when two names share a base, the later
        // one in iteration wins.
        for (auto it = state.customTexts.cbegin(); it != state.customTexts.cend(); ++it)
            displayNameOf.insert(it.value(), it.key());
    }
};

// One entry, with the custom texts' names found for the whole list at once.
bool addEntry(ReportComposer &composer, const AppState &state, const CatalogueTree &catalogue,
              const CustomTextNames &names, const QString &entry)
{
    const int number = measureNumberOf(state, entry);
    const CatalogueNode *kept =
        number != -1 ? catalogue.lastByNumber(number) : catalogue.lastByText(names.displayNameOf.value(entry, entry));
    if (!kept)
        return false;
    composer.addCatalogueNode(kept);
    return true;
}

} // namespace

int addReportEntries(ReportComposer &composer, const AppState &state, const CatalogueTree &catalogue,
                     const QString &idList)
{
    const CustomTextNames names(state);
    // One index serves the whole list and is dropped when the function returns.
    const ReportComposer::Batch batch(composer);
    int found = 0;
    for (const QString &id : reportEntryIds(idList)) {
        if (addEntry(composer, state, catalogue, names, id))
            ++found;
    }
    return found;
}

QString lostReportEntries(const AppState &state, const QString &idList)
{
    const CustomTextNames names(state);
    QStringList lost;
    QSet<QString> named;
    for (const QString &id : reportEntryIds(idList)) {
        // Decided without the catalogue. The named set lists each lost id only once, even when it
        // is stored several times.
        if (!names.displayNameOf.contains(id) && !named.contains(id) && measureNumberOf(state, id) == -1) {
            lost << id;
            named.insert(id);
        }
    }
    if (lost.isEmpty())
        return {};
    QString message = QStringLiteral("Im Bericht fehlen Einträge, die weder als Maßnahme noch als eigener Text zu "
                                     "finden sind: %1")
                          .arg(lost.join(QStringLiteral(", ")));
    // A missing index file is named too, since then no custom text can be found.
    if (const QString index = customTextIndexPath(state); !fileExists(index))
        message += QStringLiteral("\nDie Liste der eigenen Texte \"%1\" fehlt.")
                       .arg(QDir::toNativeSeparators(QDir::cleanPath(fsPath(index))));
    return message;
}

bool addReportEntry(ReportComposer &composer, const AppState &state, const CatalogueTree &catalogue,
                    const QString &entry)
{
    // Builds the name map for this one entry; addReportEntries builds it once for a whole list.
    return addEntry(composer, state, catalogue, CustomTextNames(state), entry);
}
