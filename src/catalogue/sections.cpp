/*
 * Decides which section text blocks a BBSR measure offers. Special measures get a fixed list of
 * three aspects. All others get the table's captions, filtered to the eight known section captions
 * and minus the sections excluded for that measure ID.
 */
#include "catalogue/sections.h"

#include "app/textblocktable.h"

#include <QSet>

using namespace Qt::StringLiterals;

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

// Only three sections have exclusions, and matching is exact and case-sensitive. An ID is left out
// only for the section its set belongs to, so "ebw1" loses both Schallschutz and Brandschutz. An
// empty ID matches no set.
bool leftOut(const QString &section, const QString &measureId)
{
    static const QSet<QString> noSoundInsulation = {u"fd1"_s, u"fd3"_s, u"fd6"_s, u"fdb2"_s, u"fdb4"_s, u"fdb5"_s, u"ebw1"_s};
    static const QSet<QString> noFireProtection = {u"ebw1"_s, u"ebb2"_s, u"ebb3"_s};
    static const QSet<QString> noAirTightness = {u"ebb2"_s, u"ebb3"_s};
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
    static const QSet<QString> special = {u"da1"_s, u"da2"_s, u"ad1"_s, u"ad2"_s, u"ad3"_s, u"ad4"_s};
    return special.contains(measureId);
}

QStringList sectionsFor(const TextBlockTable &table, const QString &measureId)
{
    if (isSpecialMeasure(measureId))
        return {QStringLiteral("Einleitung"), QStringLiteral("Konstruktive Aspekte"),
                QStringLiteral("Bauphysikalische Aspekte")};
    QStringList sections;
    // The loop runs over the table's captions, not the fixed list, so the order and any repeated
    // captions come from the table.
    for (const QString &caption : table.captions)
        if (sectionCaptions().contains(caption) && !leftOut(caption, measureId))
            sections << caption;
    return sections;
}
