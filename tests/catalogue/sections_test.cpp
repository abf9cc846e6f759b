/*
 * Checks sectionsFor against the fixture's dataset.ini. Each regular measure ID should get the
 * eight regular sections minus the ones it leaves out, and the special IDs should get their three
 * own sections. A copied table with a duplicated caption shows that the result follows the table's
 * entries. isSpecialMeasure is checked on both sides of the last special ID.
 */
#include "app/textblocktable.h"
#include "catalogue/sections.h"
#include "support/measurefixture.h"
#include "support/testsupport.h"

#include <gtest/gtest.h>

TEST(Sections, LeftOutPerMeasureAndSpecialMeasures)
{
    const TextBlockTable table = parseTextBlockTable(measurefixture::datasetIni().split('\n'));
    const QStringList all = {"Einleitung",    "Konstruktion",  "Wärmeschutz", "Wärmebrücken",
                             "Feuchteschutz", "Luftdichtheit", "Brandschutz", "Schallschutz"};
    // Builds an expected list by removing captions from the full eight while keeping their order,
    // which is the order sectionsFor must return.
    auto without = [&](QStringList drop) {
        QStringList l = all;
        for (const QString &d : drop)
            l.removeAll(d);
        return l;
    };
    const QStringList special = {"Einleitung", "Konstruktive Aspekte", "Bauphysikalische Aspekte"};
    // The empty ID and an unknown one both give all eight sections. "FD1" differs from "fd1" only
    // in case and still gets all eight, so the left-out lists compare IDs exactly.
    const std::pair<QString, QStringList> cases[] = {
        {"", all},
        {"fd2", all},
        {"ebw1", without({"Brandschutz", "Schallschutz"})},
        {"ebb2", without({"Luftdichtheit", "Brandschutz"})},
        {"ebb3", without({"Luftdichtheit", "Brandschutz"})},
        {"fdb4", without({"Schallschutz"})},
        {"FD1", all}, // case-sensitive
        {"fd1", without({"Schallschutz"})},
        {"da1", special},
        {"ad3", special},
    };
    for (const auto &[id, expected] : cases)
        EXPECT_EQ(sectionsFor(table, id), expected) << id.toStdString();

    // The copy gets a second "Brandschutz" entry. Expecting it twice in the result means
    // sectionsFor walks every table caption and does not deduplicate.
    TextBlockTable twice = table;
    twice.captions << "Brandschutz";
    twice.fileNames << "Brandschutz2.txt";
    EXPECT_EQ(sectionsFor(twice, "fd2").count("Brandschutz"), 2);
    EXPECT_TRUE(isSpecialMeasure("ad4"));
    EXPECT_FALSE(isSpecialMeasure("ad5"));
}
