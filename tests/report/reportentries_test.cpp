/*
 * Checks how addReportEntries and addReportEntry turn a semicolon-separated list of measure ids
 * into report leaves, and how buildIdList turns the tree back into such a list. The fixture binds
 * a ReportComposer to its state, catalogue and empty root, so every call adds to the same tree
 * until a case clears it. Cases cover group order, a round trip through the saved list, odd
 * notations and unknown ids, a text base without a measure, and a missing index that throws
 * CommandError.
 */
#include "report/reportentries.h"

#include "app/appstate.h"
#include "app/errors.h"
#include "catalogue/cataloguetree.h"
#include "catalogue/customgroups.h"
#include "catalogue/textbasecatalogue.h"
#include "report/reportcomposer.h"
#include "report/reportfile.h"
#include "report/reporttree.h"
#include "support/testsupport.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// The built-in catalogue with a custom group, the sample measure index and
// an empty report.
struct Entries : ::testing::Test {
    AppState state;
    CatalogueTree catalogue;
    std::unique_ptr<MyTree> root = makeReportRoot();
    // The composer holds state, catalogue and *root from construction on, so it must be declared
    // after them, because members are initialised in declaration order.
    ReportComposer composer{state, catalogue, *root};

    Entries()
    {
        state.dirs.data = testsupport::sampleDir() + "/data/";
        appendCustomGroups(catalogue, state,
                           {{"Eigene Texte", {{"Förderung 2026", "foerderung"}, {"Luftdichtheit", "luft"}}}});
    }

    // Leaves as "group/caption=id" in report order.
    QStringList leaves() const
    {
        QStringList out;
        // Positions start at 1 and run until nodeAtPosition returns null; group nodes are passed
        // over, and each leaf is prefixed with its parent's caption.
        for (int p = 1; TreeItem *n = root->nodeAtPosition(p, 0); ++p)
            if (isLeaf(n))
                out << root->parentOf(n)->caption() + "/" + n->caption() + "=" + n->measureId();
        return out;
    }
};

} // namespace

TEST_F(Entries, GroupsComeBackInTheOrderOfTheirFirstEntries)
{
    // Pitched roof before outer wall, as the move commands may have arranged it.
    EXPECT_EQ(addReportEntries(composer, state, catalogue, "sd1;awm5;luft;sd2;foerderung;"), 5);
    // Traced: sd2 moves up beside sd1 and ahead of awm5 because its group appears first in the
    // input; the two custom entries come last, in the order luft then foerderung.
    EXPECT_EQ(buildIdList(*root), QStringLiteral("sd1;sd2;awm5;luft;foerderung;"))
        << "entries of one group stay together; custom entries follow their group's order";
    const QStringList got = leaves();
    ASSERT_EQ(got.size(), 5);
    EXPECT_TRUE(got[0].endsWith("=sd1"));
    EXPECT_TRUE(got[2].endsWith("=awm5"));
    EXPECT_EQ(got[3], QStringLiteral("Eigene Texte/Luftdichtheit=luft"));
    EXPECT_EQ(got[4], QStringLiteral("Eigene Texte/Förderung 2026=foerderung"));
    EXPECT_EQ(root->childAt(0)->caption(), QStringLiteral("Maßnahmenkatalog"));
}

TEST_F(Entries, SavedListGivesTheSameTreeAgain)
{
    addReportEntries(composer, state, catalogue, "da1;f1pvc;awm5;ab4;foerderung;");
    const QString saved = buildIdList(*root);
    const QStringList before = leaves();

    auto again = makeReportRoot();
    ReportComposer second(state, catalogue, *again);
    addReportEntries(second, state, catalogue, saved);
    EXPECT_EQ(buildIdList(*again), saved);
    // After the swap, leaves() reads the rebuilt tree and compares it with the leaves taken from
    // the first one.
    std::swap(root, again);
    EXPECT_EQ(leaves(), before);
}

TEST_F(Entries, NotationsAndUnknownIdsTable)
{
    const struct {
        const char *list;
        const char *ids;
    } cases[] = {
        {"da1;; f1pvc ;", "da1;f1pvc;"},
        {" da1;f1pvc", "da1;f1pvc;"},
        {";;da1;  ;;\t;f1pvc;;", "da1;f1pvc;"},
        {"gibtsnicht;da1;Vorwort;", "da1;"},
        {"Luftdichtheit;", "luft;"}, // a display name finds its entry as well
        {"", ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.list);
        // The composer stays bound to root, so each case starts from an emptied tree.
        root->clearChildren();
        addReportEntries(composer, state, catalogue, QString::fromUtf8(c.list));
        EXPECT_EQ(buildIdList(*root), QString::fromUtf8(c.ids));
    }
}

TEST_F(Entries, IsfpOnlyMeasuresResolveToNothingInBbsr)
{
    state.activeTextBase = Bbsr;
    showTextBaseInCatalogue(catalogue, Bbsr);
    EXPECT_FALSE(addReportEntry(composer, state, catalogue, "awf4")) << "measure 74 is not in the BBSR catalogue";
    EXPECT_TRUE(addReportEntry(composer, state, catalogue, "awm5"));
    EXPECT_EQ(buildIdList(*root), QStringLiteral("awm5;"));
}

TEST_F(Entries, MissingMeasureIndexEndsTheCommand)
{
    QTemporaryDir empty;
    state.dirs.data = empty.path() + "/";
    EXPECT_THROW(addReportEntries(composer, state, catalogue, "da1;"), CommandError);
}
