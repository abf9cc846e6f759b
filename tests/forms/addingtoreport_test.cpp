// Adding to the report in every way the report view offers, and taking
// changes back.

#include "mainwindowfixture.h"

#include "forms/reportview.h"
#include "report/reportcomposer.h"
#include "report/reporttree.h"
#include "ui_tfrmmain.h"

#include <QMimeData>
#include <QStandardItemModel>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

namespace {

// The main window fixture, always starting in the report view; entries() counts what
// MyTree::countBelow finds below the report root with false passed.
struct Desk : SampleWindow {

    Desk()
    {
        EXPECT_TRUE(f.showActive());
        // Every Desk starts in the report view; a test that switches again goes back to the single
        // view.
        w.reportView().switchPerspective();
    }
    int entries() const { return MyTree::countBelow(&w.reportCommands().reportRoot(), false); }
    QModelIndex row(const QString &caption) const
    {
        const QAbstractItemModel *model = ui.TreeReport->model();
        // Searches all levels for an exact caption and takes the first match, or an invalid index
        // when none, which the tests use to check that a row is gone.
        return model->match(model->index(0, 0), Qt::DisplayRole, caption, 1, Qt::MatchExactly | Qt::MatchRecursive)
            .value(0);
    }
    // The caption of the first group below "Maßnahmenkatalog".
    QString firstCategory() const
    {
        const QAbstractItemModel *model = ui.TreeReport->model();
        // Row 0 of the root is the report's top node and its row 0 the catalogue, whose first
        // child is read.
        const QModelIndex catalogue = model->index(0, 0, model->index(0, 0));
        return model->index(0, 0, catalogue).data().toString();
    }
    // A catalogue entry dragged from the catalogue and dropped on the report tree.
    bool drag(const CatalogueNode *node)
    {
        QMimeData data;
        // The drag payload is the node's absolute catalogue index as decimal text, under the
        // report view's own MIME type.
        data.setData(ReportView::kCatalogueDragType, QByteArray::number(w.catalogue().absoluteIndexOf(node)));
        QWidget *viewport = ui.TreeReport->viewport();
        const QPoint at = viewport->rect().center();
        QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(viewport, &enter);
        QDragMoveEvent move(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(viewport, &move);
        QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(viewport, &drop);
        // Counts as added only when the view accepted both the entering and the drop.
        return enter.isAccepted() && drop.isAccepted();
    }
};

// A node without children counts as one, so a measure gives 1 and a category the number of
// measures anywhere below it.
int leavesBelow(const CatalogueNode *node)
{
    if (!node->hasChildren())
        return 1;
    int n = 0;
    for (const auto &child : node->children)
        n += leavesBelow(child.get());
    return n;
}

struct Way {
    const char *name;
    std::function<void(Desk &, const CatalogueNode *)> add;
};

// Built once on first use and shared by every test; each way selects or drags the node and adds it
// through a different input.
const std::vector<Way> &waysToAdd()
{
    static const std::vector<Way> ways = {
        {"Hinzufügen",
         [](Desk &d, const CatalogueNode *n) {
             d.w.selectNode(n);
             QTest::mouseClick(d.ui.BtnAdd, Qt::LeftButton);
         }},
        {"double-click in the catalogue",
         [](Desk &d, const CatalogueNode *n) {
             d.w.selectNode(n);
             d.w.TreeDblClick();
         }},
        {"Enter in the catalogue",
         [](Desk &d, const CatalogueNode *n) {
             d.w.selectNode(n);
             QTest::keyClick(d.ui.Tree, Qt::Key_Return);
         }},
        {"dragging into the report tree", [](Desk &d, const CatalogueNode *n) { EXPECT_TRUE(d.drag(n)); }},
    };
    return ways;
}

} // namespace

TEST(AddingToTheReport, EveryWayAddsWhatTheButtonAdds)
{
    struct What {
        const char *name;
        std::function<const CatalogueNode *(const CatalogueTree &)> node;
        QString message; // what the user is told, empty for nothing
        bool addsAll;    // every measure below the node, else nothing
    };
    // The root is refused with the whole-catalogue message and adds nothing; the others add every
    // leaf below them.
    const std::vector<What> whats = {
        {"a measure", [](const CatalogueTree &c) { return c.findByNumber(8); }, {}, true},
        {"a category", [](const CatalogueTree &c) { return c.findByText("Außenwand"); }, {}, true},
        {"the root \"Maßnahmenkatalog\"", [](const CatalogueTree &c) { return c.topLevel(0); },
         wholeCatalogueMessage(), false},
        {"an own-text group", [](const CatalogueTree &c) { return c.findByText("Eigene Texte"); }, {}, true},
    };
    for (const Way &way : waysToAdd()) {
        for (const What &what : whats) {
            SCOPED_TRACE(std::string(way.name) + ", " + what.name);
            // A fresh Desk for each pair, so entries and messages start from nothing.
            Desk d;
            const CatalogueNode *node = what.node(d.w.catalogue());
            ASSERT_NE(node, nullptr);
            way.add(d, node);
            // A measure adds 1 entry, and a category as many entries as leavesBelow counts for it.
            EXPECT_EQ(d.entries(), what.addsAll ? leavesBelow(node) : 0);
            EXPECT_EQ(d.ui.LblEntries->text(), QString::number(d.entries()));
            EXPECT_EQ(d.f.dialogs.messages, what.message.isEmpty() ? QStringList() : QStringList{what.message});
            // Added again: nothing new, and nothing to take back.
            const bool couldUndo = d.w.reportView().canUndo();
            way.add(d, node);
            EXPECT_EQ(d.entries(), what.addsAll ? leavesBelow(node) : 0);
            // Compared with its value before, since after adding the root there was nothing to
            // undo at all.
            EXPECT_EQ(d.w.reportView().canUndo(), couldUndo);
        }
    }
}

TEST(AddingToTheReport, InTheSingleViewEnterAddsNothing)
{
    Desk d;
    // Switching a second time after the Desk's constructor brings back the single view.
    d.w.reportView().switchPerspective();
    d.w.selectNode(d.w.catalogue().findByNumber(8));
    QTest::keyClick(d.ui.Tree, Qt::Key_Return);
    EXPECT_EQ(d.entries(), 0);
}

TEST(AddingToTheReport, DeleteRemovesAndCtrlZTakesSeveralStepsBack)
{
    Desk d;
    d.w.selectNode(d.w.catalogue().findByNumber(19)); // Steildach
    QTest::mouseClick(d.ui.BtnAdd, Qt::LeftButton);
    d.w.selectNode(d.w.catalogue().findByNumber(8)); // Außenwand, Kerndämmung
    QTest::mouseClick(d.ui.BtnAdd, Qt::LeftButton);
    ASSERT_EQ(d.entries(), 2);

    // Moved up: the moved entry stays selected.
    d.ui.TreeReport->setCurrentIndex(d.row("Außenwand"));
    QTest::mouseClick(d.ui.BtnUp, Qt::LeftButton);
    EXPECT_EQ(d.ui.TreeReport->currentIndex().data().toString(), "Außenwand");
    EXPECT_EQ(d.firstCategory(), "Außenwand");

    // Entf removes the selected row.
    d.ui.TreeReport->setCurrentIndex(d.row("Steildach"));
    d.ui.TreeReport->setFocus();
    // Focus is set first so the key goes to the report tree.
    QTest::keyClick(d.ui.TreeReport, Qt::Key_Delete);
    EXPECT_EQ(d.entries(), 1);
    EXPECT_FALSE(d.row("Steildach").isValid());

    // Renamed in place.
    const QModelIndex kern = d.row(d.w.catalogue().findByNumber(8)->text);
    ASSERT_TRUE(kern.isValid());
    d.ui.TreeReport->model()->setData(kern, "Kerndämmung Nordseite");
    EXPECT_TRUE(d.row("Kerndämmung Nordseite").isValid());

    // Ctrl+Z: the rename, the removal, the move, the adds, one after another.
    QTest::keyClick(&d.w, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_FALSE(d.row("Kerndämmung Nordseite").isValid());
    QTest::keyClick(&d.w, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(d.entries(), 2);
    EXPECT_TRUE(d.row("Steildach").isValid()) << "the removed entry is back";
    QTest::keyClick(&d.w, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(d.firstCategory(), "Steildach") << "the move taken back";
    QTest::keyClick(&d.w, Qt::Key_Z, Qt::ControlModifier);
    QTest::keyClick(&d.w, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(d.entries(), 0);
    // After the first add is undone, the report is empty, and the text base goes back to -1.
    EXPECT_EQ(d.w.state().reportTextBase, -1) << "an empty report belongs to no text base again";
    EXPECT_FALSE(d.w.reportView().canUndo());
    EXPECT_TRUE(d.f.dialogs.messages.isEmpty()) << d.f.dialogs.messages.join('\n').toStdString();
}
