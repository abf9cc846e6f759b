/*
 * Drives the report view of a sample main window through its buttons, tree control and drag
 * events, and checks the visible rows, the entry count and the panels. ReportViewWindow joins the
 * gtest fixture to SampleWindow, whose w, ui, f and add the tests use. It adds helpers that read
 * the tree control's model as indented caption lines and find or select a row by its exact
 * caption.
 */
#include "mainwindowfixture.h"

#include "engine/prepareddocument.h"
#include "forms/reportcommands.h"
#include "forms/reportview.h"
#include "report/reporttree.h"
#include "ui_tfrmmain.h"
#include "forms/mnemonic.h"

#include <QDir>
#include <QMimeData>
#include <QStandardItemModel>
#include <QTest>
#include <gtest/gtest.h>

namespace {

struct ReportViewWindow : ::testing::Test, SampleWindow {
    // The rows of the report tree control, indented by depth.
    QStringList rows() const
    {
        QStringList out;
        collect(ui.TreeReport->model(), QModelIndex(), 0, out);
        return out;
    }
    // Goes depth first over the first column, so each row comes before its children and nested
    // rows get two spaces per level, the form the expectations use.
    static void collect(const QAbstractItemModel *model, const QModelIndex &parent, int depth, QStringList &out)
    {
        for (int r = 0; r < model->rowCount(parent); ++r) {
            const QModelIndex i = model->index(r, 0, parent);
            out << QString(depth * 2, ' ') + i.data().toString();
            collect(model, i, depth + 1, out);
        }
    }
    QModelIndex row(const QString &caption) const
    {
        // Searches the whole tree from the first top-level row and stops at the first exact match;
        // value(0) gives an invalid index when no row has that caption, which the removal checks
        // rely on.
        const QModelIndexList hits = ui.TreeReport->model()->match(ui.TreeReport->model()->index(0, 0),
                                                                   Qt::DisplayRole, caption, 1,
                                                                   Qt::MatchExactly | Qt::MatchRecursive);
        return hits.value(0);
    }
    void select(const QString &caption) { ui.TreeReport->setCurrentIndex(row(caption)); }
};

} // namespace

TEST_F(ReportViewWindow, SwitchingThePerspective)
{
    // The window is shown because isVisible is false for every widget of a hidden window.
    w.show();
    EXPECT_EQ(caption(ui.BtnSwitch), "Umschalten zur Berichtsansicht");
    QTest::mouseClick(ui.BtnSwitch, Qt::LeftButton);
    // The caption keeps its trailing spaces, so it is compared exactly.
    EXPECT_EQ(caption(ui.BtnSwitch), "Umschalten zur Einzelansicht   ");
    EXPECT_EQ(ui.GBAction->title(), " Aktuelle Perspektive: Berichtsansicht ");
    EXPECT_TRUE(ui.PnlBericht->isVisible());
    EXPECT_TRUE(ui.PnlBerichtNavi->isVisible());
    EXPECT_FALSE(ui.pnliSFP->isVisible());
    EXPECT_FALSE(ui.BtnSFPSwitch->isEnabled());
    EXPECT_TRUE(ui.BtnSave->isEnabled());
    // An empty report still shows its root row, with an entry count of 0.
    EXPECT_EQ(rows(), QStringList{"Mein Bericht"});
    EXPECT_EQ(ui.LblEntries->text(), "0");
    EXPECT_EQ(ui.Label10->text(), "Gewählte Maßnahmen: ");

    QTest::mouseClick(ui.BtnSwitch, Qt::LeftButton);
    EXPECT_EQ(caption(ui.BtnSwitch), "Umschalten zur Berichtsansicht");
    EXPECT_EQ(ui.GBAction->title(), " Aktuelle Perspektive: Einzelansicht ");
    EXPECT_FALSE(ui.PnlBericht->isVisible());
    EXPECT_TRUE(ui.pnliSFP->isVisible());
    EXPECT_TRUE(ui.BtnSFPSwitch->isEnabled());
    EXPECT_FALSE(ui.BtnSave->isEnabled());
}

TEST_F(ReportViewWindow, ComposeWithTheButtons)
{
    QTest::mouseClick(ui.BtnSwitch, Qt::LeftButton);
    add(w.catalogue().findByNumber(19)); // Steildach
    add(w.catalogue().findByNumber(8));  // Außenwand, Kerndämmung
    add(w.catalogue().findByText("Eigene Texte"));
    // Two catalogue numbers and the custom-texts group count four entries.
    EXPECT_EQ(ui.LblEntries->text(), "4");
    EXPECT_EQ(rows().mid(0, 3), (QStringList{"Mein Bericht", "  Maßnahmenkatalog", "    Steildach"}));
    EXPECT_TRUE(ui.TreeReport->isExpanded(row("Steildach")));

    select("Außenwand");
    QTest::mouseClick(ui.BtnUp, Qt::LeftButton);
    // Außenwand moves up to row 2 and Steildach moves down to row 6, past the three rows of
    // Außenwand's subtree.
    EXPECT_EQ(rows()[2], "    Außenwand") << "moved with its subtree";
    EXPECT_EQ(rows()[6], "    Steildach");

    select("Eigene Texte");
    // The custom-texts group is already the last child, so moving it down leaves the order, ending
    // with Luftdichtheit, as it was.
    QTest::mouseClick(ui.BitBtn4, Qt::LeftButton); // last child: stays
    EXPECT_EQ(rows().last(), "    Luftdichtheit");

    select("Kerndämmung");
    QTest::mouseClick(ui.BtnRemove, Qt::LeftButton);
    EXPECT_EQ(ui.LblEntries->text(), "3");
    // Removing the group's last measure empties the groups above it, and they are removed too; the
    // count drops from 4 to 3.
    EXPECT_FALSE(row("Außenwand").isValid()) << "the emptied groups went with it";

    // Without a selection the buttons do nothing.
    ui.TreeReport->selectionModel()->clear();
    QTest::mouseClick(ui.BtnRemove, Qt::LeftButton);
    EXPECT_EQ(ui.LblEntries->text(), "3");
    EXPECT_TRUE(f.dialogs.messages.isEmpty()) << f.dialogs.messages.join('\n').toStdString();
}

TEST_F(ReportViewWindow, ACustomTextsPictureStaysBehindTheReport)
{
    w.show();
    QTest::mouseClick(ui.BtnSwitch, Qt::LeftButton);
    // Selecting a custom text in the catalogue brings up the picture panel that belongs to the
    // single view.
    w.selectNode(w.catalogue().findByText("Luftdichtheit"));
    ASSERT_FALSE(ui.PnlRTF->isHidden()) << "the picture panel is shown for the single view";
    EXPECT_TRUE(ui.PnlBericht->isVisible());
    EXPECT_FALSE(ui.PnlRTF->isVisible()) << "the report tree is not covered by the picture";
    // The widget at the centre of the report panel must be that panel or one of its children, so
    // nothing covers it.
    QWidget *top = w.childAt(ui.PnlBericht->mapTo(&w, ui.PnlBericht->rect().center()));
    EXPECT_TRUE(top == ui.PnlBericht || ui.PnlBericht->isAncestorOf(top));
}

TEST_F(ReportViewWindow, AReportStaysWithItsTextBase)
{
    QTest::mouseClick(ui.BtnSwitch, Qt::LeftButton);
    add(w.catalogue().findByNumber(8));
    QTest::mouseClick(ui.BtnSwitch, Qt::LeftButton);
    QTest::mouseClick(ui.BtnSFPSwitch, Qt::LeftButton); // to BBSR
    // An iSFP report exists, so entering the report view in BBSR is refused with the message below
    // and the single view stays.
    QTest::mouseClick(ui.BtnSwitch, Qt::LeftButton);
    EXPECT_EQ(f.dialogs.messages.filter("Report"),
              QStringList{"Es wurde bereits ein Report auf Grundlage einer anderen Textbasis (iSFP bzw. BBSR) "
                          "konfiguriert. Eine parallele Konfiguration eines zweiten Reports auf einer zweiten "
                          "Textbasis ist nicht möglich."});
    EXPECT_EQ(caption(ui.BtnSwitch), "Umschalten zur Berichtsansicht") << "the single view stays";

    // Back in iSFP: remove the only entry, and BBSR may compose again.
    QTest::mouseClick(ui.BtnSFPSwitch, Qt::LeftButton);
    QTest::mouseClick(ui.BtnSwitch, Qt::LeftButton);
    select("Kerndämmung");
    // Removing the last entry unties the report from its text base (-1), so BBSR may compose
    // again.
    QTest::mouseClick(ui.BtnRemove, Qt::LeftButton);
    EXPECT_EQ(ui.LblEntries->text(), "0");
    EXPECT_EQ(w.state().reportTextBase, -1);
    QTest::mouseClick(ui.BtnSwitch, Qt::LeftButton);
    QTest::mouseClick(ui.BtnSFPSwitch, Qt::LeftButton);
    QTest::mouseClick(ui.BtnSwitch, Qt::LeftButton);
    EXPECT_EQ(caption(ui.BtnSwitch), "Umschalten zur Einzelansicht   ");
    // The refusal was shown once, from the first attempt only.
    EXPECT_EQ(f.dialogs.messages.filter("Report").size(), 1);
}

TEST_F(ReportViewWindow, DragAndDropWithinAGroupOnly)
{
    QTest::mouseClick(ui.BtnSwitch, Qt::LeftButton);
    w.show();
    add(w.catalogue().findByNumber(19)); // Steildach
    add(w.catalogue().findByNumber(8));  // Außenwand
    add(w.catalogue().findByText("Eigene Texte"));
    // Selects the source row, then sends enter, move and drop events at the centre of the target
    // row, using the first mime type a standard item model offers; returns whether the drop was
    // accepted.
    const auto drop = [&](const QString &from, const QString &onto) {
        select(from);
        const QPoint at = ui.TreeReport->visualRect(row(onto)).center();
        QMimeData data;
        data.setData(QStandardItemModel().mimeTypes().value(0), "row");
        // As a real drag: entering (which makes the view the drop target), moving, dropping.
        QWidget *viewport = ui.TreeReport->viewport();
        QDragEnterEvent enter(at, Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(viewport, &enter);
        QDragMoveEvent move(at, Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(viewport, &move);
        QDropEvent sourced(at, Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(viewport, &sourced);
        // Pending events are processed so the tree control shows the result before rows() reads
        // it.
        QCoreApplication::processEvents();
        EXPECT_EQ(move.isAccepted(), sourced.isAccepted()) << "the moving drag shows the same answer";
        return sourced.isAccepted();
    };
    // Kerndämmung sits in a different group from Steildach, so the drop is refused and the order
    // stays.
    EXPECT_FALSE(drop("Kerndämmung", "Steildach")) << "not into another group";
    EXPECT_EQ(rows()[2], "    Steildach");
    EXPECT_TRUE(drop("Außenwand", "Steildach"));
    EXPECT_EQ(rows()[2], "    Außenwand");
    // Groups move among their siblings too: the custom-texts group goes ahead of the catalogue
    // group, and the entry count stays at 4.
    EXPECT_TRUE(drop("Eigene Texte", "Maßnahmenkatalog"));
    EXPECT_EQ(rows()[1], "  Eigene Texte");
    EXPECT_EQ(ui.LblEntries->text(), "4");
}

TEST_F(ReportViewWindow, WholeReportPreviewAndExportNamedMeinBericht)
{
    // The fixture's own texts, so that the report lacks nothing but the
    // sample's pictures.
    for (const char *name : {"foerderung", "luftdicht", "impressum"})
        testsupport::writeBytes(f.path(QStringLiteral("customRTFs/%1.rtf").arg(name)),
                                "{\\rtf1\\ansi Eigener Text " + QByteArray(name) + "}");
    int previews = 0;
    QStringList firstPage;
    // previews counts the preview presenter's calls, and firstPage records the page count of each
    // preview.
    w.reportCommands().setPreviewPresenter([&](const engine::PreparedDocument &d) {
        ++previews;
        firstPage << QString::number(d.pages.size());
    });
    w.selectNode(w.catalogue().findByNumber(10)); // a measure is current in the catalogue
    QTest::mouseClick(ui.BtnSwitch, Qt::LeftButton);
    add(w.catalogue().findByNumber(8));
    add(w.catalogue().findByText("Eigene Texte"));

    const QString pdf = f.path("Export/Mein Bericht.pdf");
    f.dialogs.fileNames = {pdf};
    QTest::mouseClick(ui.BtnPdfExport, Qt::LeftButton);
    EXPECT_TRUE(QFile::exists(pdf));
    // The export proposes the report's own name, not that of the measure current in the catalogue.
    EXPECT_EQ(f.dialogs.proposedNames, QStringList{"Mein Bericht"});
    EXPECT_EQ(ui.ProgressBar->maximum(), 5) << "three entries, title page and index";
    EXPECT_EQ(ui.ProgressBar->value(), 0);

    // A double-click on an entry previews that entry alone.
    select("Luftdichtheit");
    w.reportView().TreeReportDblClick();
    select("Eigene Texte");
    w.reportView().TreeReportDblClick(); // a group: nothing
    // Only the entry was previewed; the double-click on the group left the count at 1.
    EXPECT_EQ(previews, 1);
    // Messages about the sample's missing pictures are set aside, and any other message fails the
    // test.
    EXPECT_TRUE(testsupport::beyondMissingPictures(f.dialogs.messages).isEmpty())
        << testsupport::beyondMissingPictures(f.dialogs.messages).join("\n---\n").toStdString();
}
