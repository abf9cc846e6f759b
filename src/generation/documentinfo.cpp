/*
 * Builds the title and author that an exported document's properties show, from the title-page
 * data, for either a single measure page or a whole report.
 */
#include "generation/documentinfo.h"

#include "app/titlepagedata.h"

#include <QStringList>

namespace {

// Indices of the title-page data.
constexpr int kObjectStreet = 0;
constexpr int kObjectTown = 1;
constexpr int kAuthorCompany = 6;
constexpr int kAuthorPerson = 9;

QString joinNonEmpty(const QStringList &parts, const QString &separator)
{
    QStringList kept;
    for (const QString &part : parts)
        if (!part.trimmed().isEmpty())
            kept << part.trimmed();
    // Blank parts are dropped and kept parts are trimmed, so a missing street leaves just the
    // town, with no separator.
    return kept.join(separator);
}

// The consultant in charge signs the report; where no person is named, the
// consultant's company stands for it.
QString authorOf(const TitlePageData &title)
{
    const QString person = title[kAuthorPerson].trimmed();
    return person.isEmpty() ? title[kAuthorCompany].trimmed() : person;
}

} // namespace

DocumentInfo measureDocumentInfo(const QString &caption, const QString &measureId, const TitlePageData &title)
{
    const QString name = caption.trimmed();
    QString text = name;
    // Example: caption "Kerndämmung" and ID "awm5" give "Kerndämmung (awm5)". An empty caption
    // gives the ID alone, and an empty ID gives the caption alone.
    if (!measureId.isEmpty())
        text = name.isEmpty() ? measureId : QStringLiteral("%1 (%2)").arg(name, measureId);
    return {text, authorOf(title)};
}

DocumentInfo reportDocumentInfo(const TitlePageData &title)
{
    const QString object = joinNonEmpty({title[kObjectStreet], title[kObjectTown]}, QStringLiteral(", "));
    const QString report = QStringLiteral("Mein Bericht");
    // Without street and town the title is just "Mein Bericht".
    return {object.isEmpty() ? report : report + QStringLiteral(" – ") + object, authorOf(title)};
}
