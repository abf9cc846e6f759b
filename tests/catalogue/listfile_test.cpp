/*
 * Checks how list markup becomes items and lines: listItems cuts out what stands between li tags,
 * listToLines ends each item with CR LF, numbered or not, and splitProsCons divides pros from cons
 * at the first list end.
 */
#include "catalogue/listfile.h"
#include "support/measurefixture.h"
#include "support/testsupport.h"

#include <gtest/gtest.h>

TEST(ListToLines, NumbersWithThreeBlanksBelowTenAndOneFromTenOn)
{
    QString text = "<ul class=\"legende\"> ";
    for (int i = 1; i <= 11; ++i)
        text += "<li>Schicht " + QString::number(i) + "</li> ";
    // A number below ten is followed by three blanks and one from ten on by a single blank. The
    // final CR LF leaves an empty twelfth piece.
    const QStringList lines = listToLines(text + "</ul>", true).split("\r\n");
    ASSERT_EQ(lines.size(), 12); // eleven lines, each ended by CR LF
    EXPECT_EQ(lines[0], "1   Schicht 1");
    EXPECT_EQ(lines[8], "9   Schicht 9");
    EXPECT_EQ(lines[9], "10 Schicht 10");
    EXPECT_EQ(lines[10], "11 Schicht 11");
    EXPECT_EQ(lines[11], "");
    EXPECT_EQ(listToLines("<li>a</li> <li>b</li>", false), "a\r\nb\r\n");
}

TEST(ListItems, MalformedListsGiveDefinedItems)
{
    // Text outside items is dropped and an item left open runs to the end. A stray closing tag is
    // skipped, and an item keeps its blanks and line breaks.
    const struct {
        QString text;
        QStringList items;
    } cases[] = {
        {"<li>a</li><li>b</li>", {"a", "b"}},
        {"Vorspann <li> a mit\r\nZeilen </li>Zwischen<li>b</li>Nachspann", {" a mit\r\nZeilen ", "b"}},
        {"<li>offen", {"offen"}},
        {"</li><li>x</li>", {"x"}},
        {"<li></li>", {""}},
        {"kein Listenpunkt", {}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(listItems(c.text), c.items) << c.text.toStdString();
}

TEST(ProsCons, SplitsAtTheFirstListEndAndReadsFromTheUserFolderFirst)
{
    const ProsCons pc = splitProsCons("<ul><li>p1</li> <li>p2</li> </ul> <ul><li>c1</li></ul> ");
    EXPECT_EQ(pc.pros, QStringList({"p1", "p2"}));
    EXPECT_EQ(pc.cons, QStringList({"c1"}));
    EXPECT_EQ(splitProsCons("").pros, QStringList());
    EXPECT_EQ(splitProsCons("<li>nur</li> ").cons, QStringList({"nur"})); // no "</ul>": everything is cons

    measurefixture::Installation inst;
    measurefixture::writeMeasure(inst, "fd1", 5, false);
    const AppState state = inst.state();
    EXPECT_EQ(readProsCons(state, "fd1").pros.size(), 5);
    // Once the user folder has this file, only that file is read: its one pro replaces the five,
    // and its empty second list gives no cons.
    inst.writeData("fd1/ucd/TblKon.txt", "<ul><li>eigener Vorteil</li></ul><ul></ul>");
    EXPECT_EQ(readProsCons(state, "fd1").pros, QStringList({"eigener Vorteil"}));
    EXPECT_TRUE(readProsCons(state, "fd1").cons.isEmpty());
    // The construction list of that user folder is missing: it reads empty, not from the measure folder.
    EXPECT_EQ(constructionListText(state, "fd1"), QString());
}

TEST(ConstructionList, IsTheNumberedTrimmedList)
{
    for (bool encoded : {false, true}) {
        measurefixture::Installation inst(encoded);
        measurefixture::writeMeasure(inst, "fd1", 3, false);
        const AppState state = inst.state();
        EXPECT_EQ(constructionListText(state, state.measureKey("fd1")),
                  "1   Innenputz\r\n2   Mauerwerk fd1\r\n3   Dämmstoff\r\n4   Außenputz")
            << encoded;
    }
}
