/*
 * Tests ReportComposer, which puts catalogue nodes into a report tree, groups them as the
 * catalogue does, picks each leaf's template, binds the report to a text base, and removes or
 * moves rows. Composing sets up the built-in catalogue with three custom groups, points the data
 * directory at the sample's measure index, and gives the composer the state, the catalogue and an
 * empty report root that it edits in place. Rows are addressed by their position in the expanded
 * tree, with 0 as the root row. The helpers flatten the tree into lists of captions, ids and
 * templates to compare with.
 */
#include "report/reportcomposer.h"

#include "app/appstate.h"
#include "app/customtexts.h"
#include "app/errors.h"
#include "catalogue/cataloguetree.h"
#include "catalogue/customgroups.h"
#include "report/reporttree.h"
#include "support/fakedialogs.h"
#include "support/testsupport.h"

#include <QStringList>
#include <gtest/gtest.h>

namespace {

// The built-in catalogue with two custom groups (one of them empty), the
// sample installation's measure index, and an empty report.
struct Composing : ::testing::Test {
    AppState state;
    CatalogueTree catalogue;
    // Starts empty; the composer edits this root and the helpers read it.
    std::unique_ptr<MyTree> root = makeReportRoot();
    FakeDialogs dialogs;
    // Constructed after state, catalogue and root, which it is given and which the tests then
    // inspect.
    ReportComposer composer{state, catalogue, *root};

    Composing()
    {
        // The measure index is read from here; the last test points it elsewhere so that the next
        // lookup fails.
        state.dirs.data = testsupport::sampleDir() + "/data/";
        // "Leer" has no entries at all (an index line always gives at least one).
        appendCustomGroups(catalogue, state,
                           {{"Eigene Texte", {{"Förderung", "foerderung"}, {"Luftdichtheit", "luft"}}},
                            {"Leer", {}},
                            {"Anhang", {{"Impressum", "impressum"}}}});
    }

    const CatalogueNode *node(const QString &text, int number = 0) const
    {
        // Looks up by number when one is given, otherwise by text. Null is returned after a failed
        // expectation, so the test goes on.
        const CatalogueNode *n = number ? catalogue.findByNumber(number) : catalogue.findByText(text);
        EXPECT_TRUE(n) << text.toStdString() << " " << number;
        EXPECT_TRUE(!n || n->text == text) << n->text.toStdString();
        return n;
    }
    // The number is the catalogue's own, not a measure id; the results show which measure it is.
    const CatalogueNode *measure(int number) const { return catalogue.findByNumber(number); }

    // "caption" for leaves, "[caption]" for groups, indented by depth.
    QStringList shape() const
    {
        QStringList out;
        collect(*root, 0, out);
        return out;
    }
    static void collect(const MyTree &group, int depth, QStringList &out)
    {
        for (TreeItem *c : group.childrenCopy()) {
            // Two blanks per level; a group's children sit one level deeper.
            const QString indent(depth * 2, ' ');
            if (isGroup(c)) {
                out << indent + "[" + c->caption() + "]";
                collect(*static_cast<MyTree *>(c), depth + 1, out);
            } else {
                // A leaf shows its caption, measure id and template name separated by blanks, so
                // one string checks all three.
                out << indent + c->caption() + " " + c->measureId() + " " + c->templateName();
            }
        }
    }
    QStringList leafIds() const
    {
        QStringList ids;
        // Walks positions from 1 until nodeAtPosition gives null; position 0 is the root row and
        // is skipped.
        for (int p = 1; TreeItem *n = root->nodeAtPosition(p, 0); ++p)
            if (isLeaf(n))
                ids << n->measureId();
        return ids;
    }
    int positionOf(const QString &caption) const
    {
        // Returns the first row whose caption matches, or -1 when none does.
        for (int p = 1; TreeItem *n = root->nodeAtPosition(p, 0); ++p)
            if (n->caption() == caption)
                return p;
        return -1;
    }
};

TEST_F(Composing, SameMeasureTwiceThenItsCategory)
{
    composer.addCatalogueNode(measure(8)); // Kerndämmung, Massivbauweise
    // Adding the same measure again leaves a single leaf.
    composer.addCatalogueNode(measure(8));
    EXPECT_EQ(leafIds(), QStringList{"awm5"});

    composer.addCatalogueNode(node("Außenwand"));
    const QStringList ids = leafIds();
    // awm5 keeps its place; the others follow in catalogue order within the
    // groups, which were appended where they were still missing.
    EXPECT_EQ(ids, (QStringList{"awm5", "awm6", "awm7", "awm1", "awm2", "awm3", "awm4", "awm10", "awm8", "awm9",
                                "awf1", "awf2", "awf3", "awf4", "awh1", "awh2", "awh3", "awh4", "awh5", "awh6"}));
}

TEST_F(Composing, DeepMeasureCreatesEveryGroupOnceAndASiblingReusesThem)
{
    composer.addCatalogueNode(measure(4)); // five levels below the catalogue root
    composer.addCatalogueNode(measure(5));
    EXPECT_EQ(shape(), (QStringList{
                           "[Maßnahmenkatalog]",
                           "  [Außenwand]",
                           "    [Massivbauweise]",
                           "      [monolithische Außenwand, verputzt]",
                           "        [ungedämmt]",
                           "          Vorgehängte hinterlüftete Fassade (VHF) awm1 iSFP.fr3",
                           "          Wärmedämmverbundsystem (WDVS) awm2 iSFP.fr3",
                       }));
    // Rows are keyed by the catalogue's absolute index of their node, and the catalogue root's row
    // by 0, so one lookup finds groups and leaves alike.
    EXPECT_EQ(root->findByKey("0")->caption(), "Maßnahmenkatalog");
    EXPECT_EQ(root->findByKey(QString::number(catalogue.absoluteIndexOf(measure(4))))->measureId(), "awm1");
    EXPECT_EQ(root->findByKey(QString::number(catalogue.absoluteIndexOf(node("Außenwand"))))->caption(),
              "Außenwand");
}

// The template depends on the measure class and, for standard measures, on the text base and
// standard template in effect when each node is added.
TEST_F(Composing, TemplatesFollowTheMeasureClassAndTheTextBase)
{
    composer.addCatalogueNode(measure(29)); // fd1, standard
    composer.addCatalogueNode(measure(55)); // da1, special
    composer.addCatalogueNode(measure(79)); // f3, window
    // Changing these settings leaves the leaves added earlier as they were; only the adds that
    // follow read them.
    state.activeTextBase = Bbsr;
    state.print.currentStandardTemplate = templates::standardOneColumn;
    composer.addCatalogueNode(measure(30)); // fd2, standard
    composer.addCatalogueNode(measure(56)); // da2, special: always the two-column file
    composer.addCatalogueNode(measure(66)); // ab1, building services
    QStringList templatesById;
    for (int p = 1; TreeItem *n = root->nodeAtPosition(p, 0); ++p)
        if (isLeaf(n))
            templatesById << n->measureId() + "=" + n->templateName();
    // Leaves stand by their catalogue place, not in the order they were added, so fd2 follows fd1.
    EXPECT_EQ(templatesById, (QStringList{"fd1=iSFP.fr3", "fd2=Standard_1_Spalte.fr3", "da1=Special.fr3",
                                          "da2=Special.fr3", "f3=iSFP - Anlagenbeschreibung.fr3",
                                          "ab1=iSFP - Anlagenbeschreibung.fr3"}));
}

TEST_F(Composing, AddCommandBindsTheReportToItsTextBase)
{
    // The catalogue root adds nothing and says why, yet binds the report.
    EXPECT_TRUE(composer.addSelection(node("Maßnahmenkatalog"), dialogs));
    EXPECT_EQ(composer.leafCount(), 0);
    EXPECT_TRUE(root->childCount() == 0);
    EXPECT_EQ(state.reportTextBase, Isfp);
    EXPECT_EQ(dialogs.messages, QStringList{wholeCatalogueMessage()});
    dialogs.messages.clear();

    // Composed in BBSR, the report view stays closed in iSFP.
    state.reportTextBase = -1;
    state.activeTextBase = Bbsr;
    // Adding while BBSR is active binds the report to BBSR. The report view is then allowed only
    // while the active base matches.
    EXPECT_TRUE(composer.addSelection(measure(8), dialogs));
    EXPECT_EQ(state.reportTextBase, Bbsr);
    EXPECT_TRUE(reportViewAllowed(state));
    state.activeTextBase = Isfp;
    EXPECT_FALSE(reportViewAllowed(state));

    // Removing the only measure frees the report for either text base.
    composer.removeAt(positionOf("Kerndämmung"));
    EXPECT_EQ(composer.leafCount(), 0);
    EXPECT_EQ(root->childCount(), 0) << "empty groups pruned";
    EXPECT_EQ(state.reportTextBase, -1);
    EXPECT_TRUE(reportViewAllowed(state));
    EXPECT_TRUE(dialogs.messages.isEmpty());
}

TEST_F(Composing, CategoryWithoutMeasuresAndSingleCustomEntryAreRefused)
{
    state.activeTextBase = Bbsr;
    // With its children not offered, the category has nothing to add and is refused.
    catalogue.setChildrenOffered(catalogue.findByText("Fenster/Tür"), false);
    EXPECT_FALSE(composer.addSelection(node("Fenster/Tür"), dialogs));
    EXPECT_FALSE(composer.addSelection(node("Förderung"), dialogs));
    EXPECT_FALSE(composer.addSelection(nullptr, dialogs));
    // The three refusals give only two messages, and none of them binds the report.
    EXPECT_EQ(dialogs.messages, QStringList(2, "Für Ihre Auswahl wurde keine Modernisierungsempfehlung erfasst."));
    EXPECT_EQ(root->childCount(), 0);
    EXPECT_EQ(state.reportTextBase, -1);
}

// One own text added by itself: the group is made for it alone; adding the
// group afterwards keeps the group's rule (it adds only when the report has
// no such group), and what is no own text, or is in the report, is refused.
TEST_F(Composing, OneCustomTextIsAddedByItself)
{
    // The cases run in order on the same composer, so each expected shape includes what the
    // earlier cases added.
    const struct Case {
        const char *name;
        const CatalogueNode *node;
        bool added;
        QStringList shape;
        QString message;
    } cases[] = {
        {"first own text, alone",
         node("Luftdichtheit"),
         true,
         {"[Eigene Texte]", "  Luftdichtheit luft RTF_Import.fr3"},
         {}},
        {"the same again",
         node("Luftdichtheit"),
         false,
         {"[Eigene Texte]", "  Luftdichtheit luft RTF_Import.fr3"},
         "Der eigene Text \"Luftdichtheit\" ist bereits im Bericht."},
        {"another of the group joins it",
         node("Förderung"),
         true,
         {"[Eigene Texte]", "  Luftdichtheit luft RTF_Import.fr3", "  Förderung foerderung RTF_Import.fr3"},
         {}},
        {"one of another group",
         node("Impressum"),
         true,
         {"[Eigene Texte]", "  Luftdichtheit luft RTF_Import.fr3", "  Förderung foerderung RTF_Import.fr3",
          "[Anhang]", "  Impressum impressum RTF_Import.fr3"},
         {}},
        {"a group is no single text",
         node("Anhang"),
         false,
         {"[Eigene Texte]", "  Luftdichtheit luft RTF_Import.fr3", "  Förderung foerderung RTF_Import.fr3",
          "[Anhang]", "  Impressum impressum RTF_Import.fr3"},
         "Bitte wählen Sie im Katalog einen eigenen Text aus."},
        {"nor is a measure",
         measure(8),
         false,
         {"[Eigene Texte]", "  Luftdichtheit luft RTF_Import.fr3", "  Förderung foerderung RTF_Import.fr3",
          "[Anhang]", "  Impressum impressum RTF_Import.fr3"},
         "Bitte wählen Sie im Katalog einen eigenen Text aus."},
    };
    state.activeTextBase = Bbsr;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        dialogs.messages.clear();
        EXPECT_EQ(composer.addCustomText(c.node, dialogs), c.added);
        EXPECT_EQ(shape(), c.shape);
        EXPECT_EQ(dialogs.messages, c.message.isEmpty() ? QStringList() : QStringList{c.message});
    }
    EXPECT_EQ(state.reportTextBase, Bbsr) << "an added text binds the report to its text base";

    // A group whose texts were added one by one is in the report: its command adds nothing more.
    composer.removeAt(positionOf("Förderung"));
    EXPECT_TRUE(composer.addSelection(node("Eigene Texte"), dialogs));
    EXPECT_EQ(leafIds(), QStringList({"luft", "impressum"}));
}

TEST_F(Composing, RemoveWithTheRootRowTakesTheFirstGroup)
{
    composer.addCatalogueNode(measure(8));
    composer.addCatalogueNode(node("Eigene Texte"));
    // The root row stands for the first top-level group, which goes with everything it holds.
    composer.removeAt(0);
    EXPECT_EQ(shape(), (QStringList{"[Eigene Texte]", "  Förderung foerderung RTF_Import.fr3",
                                    "  Luftdichtheit luft RTF_Import.fr3"}));
    composer.removeAt(99); // no such row
    // A position with no row removes nothing; both custom texts stay.
    EXPECT_EQ(composer.leafCount(), 2);
}

TEST_F(Composing, CustomGroupIsAddedOnceEvenAfterRemovals)
{
    composer.addCatalogueNode(node("Eigene Texte"));
    composer.removeAt(positionOf("Förderung"));
    // The group is already in the report, so adding it again restores nothing.
    composer.addCatalogueNode(node("Eigene Texte"));
    EXPECT_EQ(shape(), (QStringList{"[Eigene Texte]", "  Luftdichtheit luft RTF_Import.fr3"}));
    // A single entry (as a report file adds it) joins its group.
    composer.addCatalogueNode(node("Förderung"));
    composer.addCatalogueNode(node("Impressum"));
    EXPECT_EQ(shape(), (QStringList{"[Eigene Texte]", "  Luftdichtheit luft RTF_Import.fr3",
                                    "  Förderung foerderung RTF_Import.fr3", "[Anhang]",
                                    "  Impressum impressum RTF_Import.fr3"}));
    // True only for a custom group's title, not for a measure category or a single custom text.
    EXPECT_TRUE(composer.isCustomGroupName("Anhang"));
    EXPECT_FALSE(composer.isCustomGroupName("Außenwand"));
    EXPECT_FALSE(composer.isCustomGroupName("Impressum"));
}

TEST_F(Composing, EmptyCustomGroupStaysUntilAChangePrunesIt)
{
    composer.addCatalogueNode(measure(8));
    composer.addCatalogueNode(node("Leer"));
    EXPECT_EQ(shape().last(), "[Leer]");
    EXPECT_FALSE(composer.moveDown(positionOf("Leer"))) << "last child: nothing changes";
    EXPECT_EQ(shape().last(), "[Leer]");
    // A move that succeeds prunes empty groups: Leer moves up and is then pruned, leaving only the
    // measure's chain.
    EXPECT_TRUE(composer.moveUp(positionOf("Leer")));
    EXPECT_EQ(shape().first(), "[Maßnahmenkatalog]") << "the move pruned the empty group";
    EXPECT_EQ(shape().size(), 5);
}

TEST_F(Composing, MovesStayInTheirGroupAndTakeTheSubtree)
{
    composer.addCatalogueNode(measure(19)); // Steildach
    composer.addCatalogueNode(measure(8));  // Außenwand
    composer.addCatalogueNode(measure(4));
    EXPECT_EQ(leafIds(), (QStringList{"sd1", "awm5", "awm1"}));

    // Steildach and Außenwand are siblings, so the move takes Außenwand's whole subtree along.
    EXPECT_TRUE(composer.moveUp(positionOf("Außenwand")));
    EXPECT_EQ(leafIds(), (QStringList{"awm5", "awm1", "sd1"})) << "the group moved with all its measures";
    EXPECT_FALSE(composer.moveUp(positionOf("Außenwand"))) << "first child";
    EXPECT_FALSE(composer.moveDown(positionOf("Steildach"))) << "last child";
    EXPECT_FALSE(composer.moveUp(0)) << "root row";
    EXPECT_FALSE(composer.moveDown(0));

    // Drag and drop: only onto a sibling.
    EXPECT_FALSE(composer.moveTo(positionOf("Kerndämmung"), positionOf("Steildach")));
    // Dropped on an earlier sibling, the row goes before it.
    EXPECT_TRUE(composer.moveTo(positionOf("Steildach"), positionOf("Außenwand")));
    EXPECT_EQ(leafIds(), (QStringList{"sd1", "awm5", "awm1"}));
    EXPECT_TRUE(composer.moveTo(positionOf("Steildach"), positionOf("Außenwand")));
    EXPECT_EQ(leafIds(), (QStringList{"awm5", "awm1", "sd1"})) << "dropped on a later sibling: after it";
    EXPECT_FALSE(composer.moveTo(positionOf("Steildach"), positionOf("Steildach")));
}

TEST_F(Composing, UnreadableMeasureIndexEndsTheCommandKeepingWhatWasAdded)
{
    composer.addCatalogueNode(measure(8));
    // With no such directory, reading the measure index fails. The throw ends the command, yet the
    // leaf added before it stays.
    state.dirs.data = testsupport::fixture("does-not-exist/");
    EXPECT_THROW(composer.addCatalogueNode(node("Steildach")), CommandError);
    EXPECT_EQ(leafIds(), QStringList{"awm5"});
}

} // namespace
