#include "catalogue/sections.h"

#include "app/textblocktable.h"

#include <QSet>

namespace {

const QStringList &sectionCaptions()
{
    static const QStringList captions = {
        QStringLiteral("Einleitung"),   QStringLiteral("Konstruktion"),  QStringLiteral("Wärmeschutz"),
        QStringLiteral("Wärmebrücken"), QStringLiteral("Feuchteschutz"), QStringLiteral("Luftdichtheit"),
        QStringLiteral("Brandschutz"),  QStringLiteral("Schallschutz"),
    };
    return captions;
}

bool leftOut(const QString &section, const QString &measureId)
{
    static const QSet<QString> noSoundInsulation = {"fd1", "fd3", "fd6", "fdb2", "fdb4", "fdb5", "ebw1"};
    static const QSet<QString> noFireProtection = {"ebw1", "ebb2", "ebb3"};
    static const QSet<QString> noAirTightness = {"ebb2", "ebb3"};
    if (section == QLatin1String("Schallschutz"))
        return noSoundInsulation.contains(measureId);
    if (section == QLatin1String("Brandschutz"))
        return noFireProtection.contains(measureId);
    if (section == QLatin1String("Luftdichtheit"))
        return noAirTightness.contains(measureId);
    return false;
}

} // namespace

bool isSpecialMeasure(const QString &measureId)
{
    static const QSet<QString> special = {"da1", "da2", "ad1", "ad2", "ad3", "ad4"};
    return special.contains(measureId);
}

QStringList sectionsFor(const TextBlockTable &table, const QString &measureId)
{
    if (isSpecialMeasure(measureId))
        return {QStringLiteral("Einleitung"), QStringLiteral("Konstruktive Aspekte"),
                QStringLiteral("Bauphysikalische Aspekte")};
    QStringList sections;
    for (const QString &caption : table.captions)
        if (sectionCaptions().contains(caption) && !leftOut(caption, measureId))
            sections << caption;
    return sections;
}
