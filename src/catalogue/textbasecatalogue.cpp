#include "catalogue/textbasecatalogue.h"

#include "app/appstate.h"
#include "catalogue/cataloguetree.h"

namespace {

// The iSFP-only measures and the node each is put back under. "Biegsame
// Dämmung" does not return to where the built-in catalogue first has it,
// but under "ausreichende Raumhöhe im Erdgeschoss", as it always has.
struct IsfpOnlyMeasure {
    int anchor;
    const char *text;
    int number;
};
constexpr IsfpOnlyMeasure kIsfpOnlyMeasures[] = {
    {901, "Dämmputz", 74},
    {902, "Dämmputz", 75},
    {903, "Biegsame Dämmung", 76},
};

} // namespace

const QStringList &isfpOnlyCategories()
{
    static const QStringList categories = {QStringLiteral("Fenster/Tür"), QStringLiteral("Gebäudetechnik")};
    return categories;
}

const QList<int> &isfpOnlyMeasureNumbers()
{
    static const QList<int> numbers = [] {
        QList<int> n;
        for (const auto &m : kIsfpOnlyMeasures)
            n << m.number;
        return n;
    }();
    return numbers;
}

void setCategoryOffered(CatalogueTree &catalogue, const QString &categoryText, bool offered)
{
    catalogue.setChildrenOffered(catalogue.findByText(categoryText), offered);
}

void removeIsfpOnlyMeasures(CatalogueTree &catalogue)
{
    for (const auto &m : kIsfpOnlyMeasures)
        catalogue.removeNode(catalogue.findByNumber(m.number));
}

void restoreIsfpOnlyMeasures(CatalogueTree &catalogue)
{
    for (const auto &m : kIsfpOnlyMeasures) {
        if (CatalogueNode *anchor = catalogue.findByNumber(m.anchor))
            catalogue.appendChild(anchor, QString::fromUtf8(m.text), m.number);
    }
}

void showTextBaseInCatalogue(CatalogueTree &catalogue, int textBase)
{
    const bool isfp = textBase == Isfp;
    for (const QString &category : isfpOnlyCategories())
        setCategoryOffered(catalogue, category, isfp);
    if (isfp)
        restoreIsfpOnlyMeasures(catalogue);
    else
        removeIsfpOnlyMeasures(catalogue);
}
