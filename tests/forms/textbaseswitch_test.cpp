/*
 * Tests that drive the main window through its fixture and check what switching between the iSFP
 * and BBSR text bases changes: the button caption, the panel labels, the print settings, which
 * measures the catalogue tree holds, where the selection goes and which leaf keeps the highlight.
 * Each test builds its own MainWindowFixture, takes the window's catalogue tree and calls
 * BtnSFPSwitchClick, which toggles the active text base. A second click restores the node count
 * and the children order, as the first test checks. The last test checks the built-in catalogue
 * without any switch: its node count, absolute positions, measure numbers and the nine nodes
 * numbered 100.
 */
#include "mainwindowfixture.h"

#include "catalogue/cataloguetree.h"
#include "forms/measurepreview.h"
#include "forms/reportcommands.h"
#include "ui_tfrmmain.h"
#include "forms/mnemonic.h"

#include <QTest>
#include <gtest/gtest.h>

namespace {

// Looks a node up by its shown text and records a non-fatal failure naming that text when nothing
// matches; the null result is still handed back to the caller.
CatalogueNode *nodeWithText(CatalogueTree &tree, const QString &text)
{
    CatalogueNode *n = tree.findByText(text);
    EXPECT_NE(n, nullptr) << text.toStdString();
    return n;
}

} // namespace

TEST(TextBaseSwitch, ToBbsrAndBackMovesTheIsfpOnlyMeasures)
{
    MainWindowFixture f;
    TFrmMain &w = *f.window;
    Ui::TFrmMain &ui = *w.ui();
    CatalogueTree &tree = w.catalogue();
    // Taken before the switch so that both directions can be measured: BBSR drops exactly the
    // three nodes 74, 75 and 76, and the way back restores the same total.
    const int nodesBefore = tree.nodeCount();

    // The first click leads to BBSR and the second back to iSFP, so the fixture starts in iSFP.
    w.BtnSFPSwitchClick();
    EXPECT_EQ(f.state.activeTextBase, Bbsr);
    EXPECT_EQ(caption(ui.BtnSFPSwitch), QStringLiteral("Wechsel zu den iSFP-Beschreibungen"));
    EXPECT_EQ(ui.LblTitleRightPanel->text(), QStringLiteral("Vorschau der gewählten BBSR-Modernisierungsempfehlung:"));
    EXPECT_TRUE(ui.pnliSFP->isHidden());
    EXPECT_FALSE(ui.LblTextSource->isHidden());
    EXPECT_TRUE(ui.LblImageSource->isHidden());
    EXPECT_EQ(ui.LblAs->text(), QStringLiteral("Ausgangssituation"));
    EXPECT_EQ(ui.LblSm->text(), QStringLiteral("Sanierungsmaßnahme"));
    // In BBSR the print settings become 8 pt, layout 1 labelled as two columns, and the standard
    // template without a column suffix.
    EXPECT_EQ(f.state.print.fontSize, 8);
    EXPECT_EQ(f.state.print.layout, 1);
    EXPECT_EQ(ui.LblLayout->text(), QStringLiteral("Zweispaltig"));
    EXPECT_EQ(f.state.print.currentStandardTemplate, QStringLiteral("Standard.fr3"));
    // The three iSFP-only measures are taken out of the tree, not merely hidden: no lookup by
    // number finds them any more.
    for (int n : {74, 75, 76})
        EXPECT_EQ(tree.findByNumber(n), nullptr) << n;
    EXPECT_EQ(tree.nodeCount(), nodesBefore - 3);
    // The two iSFP-only categories keep their children but show none.
    for (const char *category : {"Fenster/Tür", "Gebäudetechnik"}) {
        CatalogueNode *c = nodeWithText(tree, QString::fromUtf8(category));
        EXPECT_FALSE(c->children.empty());
        // The node's children vector stays filled, but the model answers hasChildren with false
        // for its index, so the view has nothing to show or expand.
        EXPECT_FALSE(tree.hasChildren(tree.indexOf(c)));
        EXPECT_FALSE(ui.Tree->isExpanded(tree.indexOf(c)));
    }

    w.BtnSFPSwitchClick();
    EXPECT_EQ(f.state.activeTextBase, Isfp);
    EXPECT_EQ(f.state.print.fontSize, 10);
    EXPECT_EQ(f.state.print.layout, 1) << "switching to iSFP applies one column without changing the layout";
    EXPECT_EQ(ui.LblLayout->text(), QStringLiteral("Einspaltig"));
    EXPECT_EQ(f.state.print.currentStandardTemplate, QStringLiteral("Standard_1_Spalte.fr3"));
    EXPECT_EQ(ui.LblAs->text(), QStringLiteral("    Abbildung 1"));
    EXPECT_EQ(tree.nodeCount(), nodesBefore);
    EXPECT_TRUE(tree.hasChildren(tree.indexOf(nodeWithText(tree, "Fenster/Tür"))));

    // After the round trip the returned measures stand where they stood: 76 is the third child of
    // node 903, and node 52's parent has its single child back.
    EXPECT_EQ(childTexts(nodeWithText(tree, "Sichtfachwerk")), (QStringList{"Innendämmung", "Dämmputz"}));
    const CatalogueNode *ample = tree.findByNumber(903);
    ASSERT_EQ(ample->text, QStringLiteral("ausreichende Raumhöhe im Erdgeschoss"));
    EXPECT_EQ(childTexts(ample), (QStringList{"Dämmung von oben, druckfeste Dämmung",
                                             "Dämmung von oben, nicht druckfeste Dämmung", "Biegsame Dämmung"}));
    EXPECT_EQ(ample->children[2]->number, 76);
    const CatalogueNode *vaultLow = tree.findByNumber(52)->parent;
    EXPECT_EQ(childTexts(vaultLow), QStringList{"Dämmung von unten"});
}

TEST(TextBaseSwitch, SelectionMovesToTheFirstMeasureOnlyWhenItWouldVanish)
{
    // Each case names a starting selection and whether the switch to BBSR must move it to the
    // first measure; it moves when the node vanishes or lies inside a category that BBSR shows
    // closed, and stays for a roof measure or a custom text.
    struct Case {
        const char *what;
        std::function<const CatalogueNode *(CatalogueTree &)> select;
        bool movesToFirstMeasure;
    } cases[] = {
        {"a window measure", [](CatalogueTree &t) { return t.findByNumber(79); }, true},
        {"the category itself", [](CatalogueTree &t) { return t.findByText("Gebäudetechnik"); }, true},
        {"an inner node of windows", [](CatalogueTree &t) { return t.findByText("Dachfenster"); }, true},
        {"iSFP-only measure 76", [](CatalogueTree &t) { return t.findByNumber(76); }, true},
        {"iSFP-only measure 74", [](CatalogueTree &t) { return t.findByNumber(74); }, true},
        {"a roof measure", [](CatalogueTree &t) { return t.findByNumber(23); }, false},
        {"a custom text", [](CatalogueTree &t) { return t.findByText("Impressum"); }, false},
    };
    for (const Case &c : cases) {
        // A fresh fixture per case, so every switch starts from the same iSFP state and selection.
        MainWindowFixture f;
        TFrmMain &w = *f.window;
        CatalogueTree &tree = w.catalogue();
        const CatalogueNode *target = c.select(tree);
        ASSERT_NE(target, nullptr) << c.what;
        const QString text = target->text;
        w.selectNode(target);
        ASSERT_EQ(w.selectedNode(), target) << c.what;
        w.BtnSFPSwitchClick();
        const CatalogueNode *now = w.selectedNode();
        ASSERT_NE(now, nullptr) << c.what;
        if (c.movesToFirstMeasure) {
            EXPECT_EQ(now->number, 1) << c.what;
            // The first measure is number 1 at absolute index 4, the same position the catalogue
            // test reads with nodeAt(4).
            EXPECT_EQ(tree.absoluteIndexOf(now), 4) << c.what;
        } else {
            // A kept selection is compared by the text captured before the switch.
            EXPECT_EQ(now->text, text) << c.what;
        }
    }
}

// The highlight belongs to the leaf selected last, not to a position: when
// 74, 75 and 76 go before it, it moves with the leaf (a kept position would
// light up a second row).
TEST(CatalogueHighlight, FollowsTheLeafAcrossTheSwitch)
{
    MainWindowFixture f;
    TFrmMain &w = *f.window;
    CatalogueTree &tree = w.catalogue();
    // -1 stands for no highlighted leaf; a freshly opened window has none.
    EXPECT_EQ(w.highlightedNode(), -1);

    const CatalogueNode *leaf = tree.findByNumber(60);
    w.selectNode(leaf);
    // The highlight is reported as the leaf's absolute index in the tree.
    const int index = tree.absoluteIndexOf(leaf);
    EXPECT_EQ(w.highlightedNode(), index);

    // Selecting a category keeps the highlight on the last leaf.
    w.selectNode(tree.findByText("Steildach"));
    EXPECT_EQ(w.highlightedNode(), index);

    w.BtnSFPSwitchClick();
    // Leaf 60 stands after 74, 75 and 76, so its index i becomes i - 3 once they leave; looking
    // the new index up with nodeAt shows that the leaf itself was followed.
    EXPECT_EQ(w.highlightedNode(), index - 3) << "74, 75 and 76 stood before it";
    EXPECT_EQ(tree.nodeAt(w.highlightedNode()), leaf);
    w.BtnSFPSwitchClick();
    EXPECT_EQ(tree.nodeAt(w.highlightedNode()), leaf);

    // A highlighted leaf that leaves the tree takes the highlight with it.
    w.selectNode(tree.findByNumber(76));
    w.selectNode(tree.findByText("Steildach"));
    w.BtnSFPSwitchClick();
    EXPECT_EQ(w.highlightedNode(), -1);
}

// In BBSR the two iSFP-only categories show no children, yet they stay
// categories: selecting one neither takes the highlight from the measure
// still shown nor counts as a leaf for the double-click and the commands.
TEST(CatalogueHighlight, ClosedCategoriesStayCategories)
{
    MainWindowFixture f;
    TFrmMain &w = *f.window;
    CatalogueTree &tree = w.catalogue();
    // Switched first, so both categories are in their closed BBSR state when they are selected.
    w.BtnSFPSwitchClick();
    const CatalogueNode *leaf = tree.findByNumber(3);
    w.selectNode(leaf);
    // The preview's measure id is remembered to show that selecting a closed category leaves the
    // preview alone.
    const QString shown = w.preview().currentMeasureId();
    for (const char *category : {"Fenster/Tür", "Gebäudetechnik"}) {
        SCOPED_TRACE(category);
        w.selectNode(tree.findByText(QString::fromUtf8(category)));
        EXPECT_EQ(tree.nodeAt(w.highlightedNode()), leaf);
        EXPECT_EQ(w.preview().currentMeasureId(), shown);
        // The single-measure command gets the category's text and an empty id; no file dialog
        // title recorded means no export was started for it.
        w.reportCommands().generateSingleMeasure(OutputMode::Pdf, QString(), QString::fromUtf8(category));
        EXPECT_TRUE(f.dialogs.fileDialogTitles.isEmpty()) << "not taken for a custom text to export";
    }
}

TEST(CatalogueTree, NumbersAndPositionsOfTheBuiltInCatalogue)
{
    // A default-constructed tree already holds the built-in catalogue: 174 nodes, the root at
    // index 0, and the first measure at index 4 on level 4.
    CatalogueTree tree;
    EXPECT_EQ(tree.nodeCount(), 174);
    EXPECT_EQ(tree.nodeAt(0)->text, QStringLiteral("Maßnahmenkatalog"));
    EXPECT_EQ(tree.nodeAt(4)->number, 1);
    EXPECT_EQ(tree.nodeAt(4)->text, QStringLiteral("Vorgehängte hinterlüftete Fassade (VHF)"));
    EXPECT_EQ(tree.levelOf(tree.nodeAt(4)), 4);
    // Every measure number 1..88 exactly once, nine categories.
    QList<int> seen;
    int categories = 0;
    // Walks every position: absoluteIndexOf must give back the index that nodeAt was asked with,
    // each number from 1 to 88 must appear once and on a childless node.
    for (int i = 0; i < tree.nodeCount(); ++i) {
        const CatalogueNode *n = tree.nodeAt(i);
        EXPECT_EQ(tree.absoluteIndexOf(n), i);
        if (n->number >= 1 && n->number <= 88) {
            EXPECT_FALSE(seen.contains(n->number)) << n->number;
            EXPECT_TRUE(n->children.empty()) << n->number;
            seen << n->number;
        }
        // The comparison adds 1 for each node numbered 100, which this test counts as categories.
        categories += n->number == 100;
    }
    EXPECT_EQ(seen.size(), 88);
    EXPECT_EQ(categories, 9);
    EXPECT_EQ(tree.findByNumber(76)->parent->text, QStringLiteral("geringe Raumhöhe im Erdgeschoss"));
    EXPECT_EQ(tree.findByNumber(902)->text, QStringLiteral("Sichtmauerwerk, Sichtbeton, erhaltenswerte Fassade"));
    // Texts as they stand, typos included.
    EXPECT_NE(tree.findByText("Zweischalliges Mauerwerk/Verblendmauerwerk, Dämmung im Schalenzwichenraum"), nullptr);
    EXPECT_NE(tree.findByText("mit hinerlüfteter Vorsatzschale"), nullptr);
}
