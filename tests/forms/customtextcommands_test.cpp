/*
 * Tests the commands for own texts: RTF documents that join groups in the catalogue and from there
 * the report. The OwnTexts fixture opens the sample main window, writes documents into the
 * installation's Dokumente folder, and sends file-manager drags to the catalogue or the report
 * tree. It also flattens the report tree into indented captions. The tests cover the import
 * command with its preview picture, and drops on both trees, including a file that is no RTF and a
 * duplicate. They also cover adding one text alone or a whole group.
 */
#include "mainwindowfixture.h"

#include "app/configuration.h"
#include "app/textfiles.h"
#include "forms/customtextcommands.h"
#include "forms/reportview.h"
#include "ui_tfrmmain.h"

#include <QImage>
#include <QMimeData>
#include <QTest>
#include <QUrl>
#include <functional>
#include <gtest/gtest.h>

using namespace testsupport;

namespace {

// The default content of every written document, a short RTF text that gives the preview picture
// its dark pixels.
const QByteArray kRtf =
    "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}\\f0\\fs40 Hinweise f\\'fcr Familie \\u214?zdemir\\par "
    "Zweiter Absatz.\\par}";

// The sample installation with the program's templates, in the main window.
struct OwnTexts : ::testing::Test, SampleWindow {
    // Looked up once when the fixture is built; the tests trigger this object's actions.
    CustomTextCommands &commands = *w.findChild<CustomTextCommands *>();

    OwnTexts() { w.show(); }
    QString document(const QString &name, const QByteArray &bytes = kRtf) const
    {
        const QString path = f.path("Dokumente/" + name);
        // Returns the path so it can go straight into the file dialog's queue or a drop list.
        writeBytes(path, bytes);
        return path;
    }
    // A drag from the file manager: entering, moving, dropping at the point.
    bool dropFiles(QTreeView &tree, const QPoint &at, const QStringList &paths)
    {
        QMimeData data;
        QList<QUrl> urls;
        for (const QString &p : paths)
            urls << QUrl::fromLocalFile(p);
        data.setUrls(urls);
        QWidget *viewport = tree.viewport();
        QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(viewport, &enter);
        QDragMoveEvent move(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(viewport, &move);
        QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(viewport, &drop);
        // Events are processed after the drop, so anything it left queued is handled before the
        // trees are checked.
        QCoreApplication::processEvents();
        return drop.isAccepted();
    }
    QPoint pointOf(const CatalogueNode *node) const
    {
        const QModelIndex index = w.catalogue().indexOf(node);
        // Scrolled into view first, so the drop point lies inside the viewport.
        ui.Tree->scrollTo(index);
        return ui.Tree->visualRect(index).center();
    }
    QStringList reportRows() const
    {
        QStringList out;
        const QAbstractItemModel *m = ui.TreeReport->model();
        // Walks the tree depth first and indents each caption by two spaces a level: the root as
        // it is, its groups after "  ", their texts after "    ".
        std::function<void(const QModelIndex &, int)> collect = [&](const QModelIndex &parent, int depth) {
            for (int r = 0; r < m->rowCount(parent); ++r) {
                const QModelIndex i = m->index(r, 0, parent);
                out << QString(depth * 2, ' ') + i.data().toString();
                collect(i, depth + 1);
            }
        };
        collect({}, 0);
        return out;
    }
};

} // namespace

// "Eigenen Text hinzufügen …" with an own text selected: the document joins
// that group, the catalogue shows it at once with a picture of its first page.
TEST_F(OwnTexts, ChosenDocumentJoinsTheSelectedGroupWithAPreviewPicture)
{
    const QString group = f.state.customGroupTitles.value(0);
    ASSERT_FALSE(group.isEmpty());
    // The group's first text is selected, so the import goes into that group.
    w.selectNode(w.catalogue().findByText(group)->children.front().get());
    // The fake dialogs hand this path to the next file dialog.
    f.dialogs.fileNames.push_back(document("Hinweise Özdemir.rtf"));
    commands.importAction()->trigger();
    EXPECT_EQ(f.dialogs.fileDialogTitles, QStringList({"Eigenen Text hinzufügen"}));
    EXPECT_TRUE(f.dialogs.messages.isEmpty()) << f.dialogs.messages.join('\n').toStdString();

    const CatalogueNode *entry = w.catalogue().findByText("Hinweise Özdemir");
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->parent->text, group);
    EXPECT_EQ(w.selectedNode(), entry) << "shown as if chosen";
    const QImage picture(fsPath(customTextPicturePath(f.state, "Hinweise Özdemir")));
    EXPECT_EQ(picture.size(), QSize(924, 440));
    EXPECT_TRUE(ui.PnlRTF->isVisible());
    EXPECT_FALSE(ui.ImRTF->pixmap().isNull()) << "the preview shows the new picture";
    // The first page's text is on the picture: dark pixels in its upper part.
    int dark = 0;
    // Only the top 120 rows are scanned; more than 200 pixels with a gray value below 128 count as
    // text.
    for (int y = 0; y < 120; ++y)
        for (int x = 0; x < picture.width(); ++x)
            dark += qGray(picture.pixel(x, y)) < 128;
    EXPECT_GT(dark, 200);
}

// Files dropped on the report tree join the catalogue and the report; a
// document that is no RTF is named, the others are taken all the same.
TEST_F(OwnTexts, DroppedOnTheReportTreeTheyJoinTheReport)
{
    ui.BtnSwitch->click();
    ASSERT_TRUE(w.reportView().isShown());
    const QPoint anywhere = ui.TreeReport->viewport()->rect().center();
    // Three files in one drop; the second has an RTF name but PDF content, and is reported rather
    // than taken.
    EXPECT_TRUE(dropFiles(
        *ui.TreeReport, anywhere,
        {document("Vorwort.rtf"), document("Angebot.rtf", "%PDF-1.7\n"), document("Anhang A.rtf")}));
    // Vorwort and Anhang A join under Eigene Texte in drop order, and Angebot is left out.
    EXPECT_EQ(reportRows(), QStringList({"Mein Bericht", "  Eigene Texte", "    Vorwort", "    Anhang A"}));
    EXPECT_EQ(ui.LblEntries->text(), "2");
    ASSERT_EQ(f.dialogs.messages.size(), 1);
    EXPECT_TRUE(f.dialogs.messages[0].contains("\"Angebot\" wurde nicht hinzugefügt"));
    EXPECT_TRUE(f.dialogs.messages[0].contains("ist kein RTF-Dokument"));
    // mid(2) skips the group's first two children, which stand ahead of the dropped ones.
    EXPECT_EQ(childTexts(w.catalogue().findByText("Eigene Texte")).mid(2),
              QStringList({"Vorwort", "Anhang A"}))
        << "after the group's own texts";
}

// On the catalogue, files go onto a group of own texts, never onto a measure.
TEST_F(OwnTexts, DroppedOnTheCatalogueOnlyAGroupOfOwnTextsTakesThem)
{
    // Number 1 is a measure: the drop is refused and no Notiz appears anywhere in the catalogue.
    EXPECT_FALSE(dropFiles(*ui.Tree, pointOf(w.catalogue().findByNumber(1)), {document("Notiz.rtf")}));
    EXPECT_EQ(w.catalogue().findByText("Notiz"), nullptr);

    const QString group = f.state.customGroupTitles.last();
    EXPECT_TRUE(dropFiles(*ui.Tree, pointOf(w.catalogue().findByText(group)), {document("Notiz.rtf")}));
    EXPECT_EQ(childTexts(w.catalogue().findByText(group)).last(), "Notiz");
    EXPECT_TRUE(f.dialogs.messages.isEmpty()) << f.dialogs.messages.join('\n').toStdString();

    // The same name a second time: the drop is accepted, but the one message says a text of that
    // name exists.
    EXPECT_TRUE(dropFiles(*ui.Tree, pointOf(w.catalogue().findByText(group)), {document("Notiz.rtf")}));
    ASSERT_EQ(f.dialogs.messages.size(), 1) << "the same document twice";
    EXPECT_TRUE(f.dialogs.messages[0].contains("Es gibt bereits einen eigenen Text dieses Namens"));
}

// One own text goes to the report by itself; its group's command adds the whole group.
TEST_F(OwnTexts, OneTextAloneOrTheWholeGroup)
{
    const QString group = f.state.customGroupTitles.value(0);
    const CatalogueNode *groupNode = w.catalogue().findByText(group);
    ASSERT_GE(groupNode->children.size(), 2u);
    const QString second = groupNode->children[1]->text;
    ui.BtnSwitch->click();
    w.selectNode(groupNode->children[1].get());
    // Puts only the second text into the report, under its group's heading.
    commands.addAloneAction()->trigger();
    EXPECT_EQ(reportRows(), QStringList({"Mein Bericht", "  " + group, "    " + second}));
    // Triggered again, it adds nothing and says the text is already in the report.
    commands.addAloneAction()->trigger();
    EXPECT_EQ(f.dialogs.messages,
              QStringList({"Der eigene Text \"" + second + "\" ist bereits im Bericht."}));

    w.selectNode(w.catalogue().findByText(f.state.customGroupTitles.last()));
    // The count includes the text added before, so it is one more than the last group's children,
    // for example 5 for 4 children.
    ui.BtnAdd->click();
    EXPECT_EQ(
        ui.LblEntries->text(),
        QString::number(1 + w.catalogue().findByText(f.state.customGroupTitles.last())->children.size()));
}
