/*
 * Exercises the preview dialog's navigation on built-up prepared documents, and the reading of
 * stored preview settings. chapters() makes one page per chapter with a title item, a body item
 * and an anchor. The fixture supplies services backed by an INI file in a temporary folder, and
 * press() sends single key events. The tests cover search hits across pages, jumping from outline
 * entries, opening at a start anchor, the page spin box, thumbnails painted only in sight, and
 * zoom, panel and window size kept on accept. readPreviewSettings must fall back to defaults on
 * values it can't use.
 */
#include "engine/layout/textlayout.h"
#include "engine/search/pagetextindex.h"
#include "engine/ui/outlineview.h"
#include "engine/ui/previewdialog.h"
#include "engine/ui/previewsettings.h"
#include "engine/ui/thumbnailview.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QScreen>
#include <QSettings>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTextDocument>
#include <gtest/gtest.h>

namespace {

using engine::PreparedDocument;
using engine::PreparedItem;
using engine::PreviewDialog;

// Lays out plain text in 10 pt Liberation Sans at a layout width of 640. It then sizes the item's
// rectangle from the resulting document height, so the item at x 40, y top is exactly as tall as
// its text.
PreparedItem textItem(const QString &text, qreal top)
{
    auto document = std::make_shared<QTextDocument>();
    document->setDefaultFont(QFont(QStringLiteral("Liberation Sans"), 10));
    document->setPlainText(text);
    engine::attachToLayoutDevice(*document, 640);
    PreparedItem item;
    item.rect = QRectF(QPointF(40, top), QSizeF(640, engine::documentHeight(*document)));
    item.text.document = std::move(document);
    return item;
}

// A report of chapters, one a page, each beginning with its title and an
// anchor for it, as the report generator makes them; the marker word
// stands once on every third page.
PreparedDocument chapters(int count)
{
    PreparedDocument document;
    for (int i = 0; i < count; ++i) {
        const QString title = QStringLiteral("Kapitel %1").arg(i + 1);
        document.pages.emplace_back();
        document.pages.back().items.push_back(textItem(title, 40));
        // i % 3 == 0 holds for indexes 0, 3, 6 and 9, so of ten chapters the marker stands on
        // pages 1, 4, 7 and 10.
        document.pages.back().items.push_back(textItem(
            i % 3 == 0 ? QStringLiteral("Hier steht die Kellerdecke.") : QStringLiteral("Nichts davon."), 80));
        // The third field is 0 for the first chapter and 1 for all others, which the outline test
        // expects to nest every later chapter under the first; then the page index i and 40, the
        // title item's top.
        document.anchors.push_back({QStringLiteral("_Eintrag%1").arg(i + 1), title, i == 0 ? 0 : 1, i, 40});
    }
    return document;
}

class PreviewNavigationTest : public ::testing::Test {
protected:
    engine::PreviewServices services()
    {
        engine::PreviewServices services;
        services.settings = std::make_shared<QSettings>(dir.filePath("Brixtal.conf"), QSettings::IniFormat);
        return services;
    }

    static void press(QWidget *widget, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        // Only digit keys carry text, so the spin box receives typed characters; keys such as
        // Return carry none.
        const QString text = key >= Qt::Key_0 && key <= Qt::Key_9 ? QString(QChar(key)) : QString();
        QKeyEvent event(QEvent::KeyPress, key, modifiers, text);
        QApplication::sendEvent(widget, &event);
    }

    QTemporaryDir dir;
};

TEST_F(PreviewNavigationTest, SearchHopsThroughEveryHitAcrossPages)
{
    const PreparedDocument document = chapters(10); // the marker on pages 1, 4, 7 and 10
    PreviewDialog dialog(document, services());
    dialog.show();
    // Starting on page 5 decides which hit comes first, since the search begins from the page in
    // view.
    dialog.goToPage(5);
    QLineEdit *field = nullptr;
    for (QLineEdit *candidate : dialog.findChildren<QLineEdit *>()) {
        if (candidate->accessibleName() == "Suchen")
            field = candidate;
    }
    ASSERT_TRUE(field) << "a field named for screen readers";
    // setText alone triggers the search without Enter; KELLER in capitals still finds Kellerdecke.
    field->setText(QStringLiteral("KELLER")); // as typed, letter by letter: each key searches
    EXPECT_EQ(dialog.hitCount(), 4);
    // From page 5 the first hit at or after it is on page 7, the third of the hits on pages 1, 4,
    // 7 and 10.
    EXPECT_EQ(dialog.searchResultText(), "Treffer 3 von 4") << "the first hit from the page in view on";
    EXPECT_EQ(dialog.currentPage(), 7);

    struct Step {
        int key;
        Qt::KeyboardModifiers modifiers;
        int hit;
        int page;
    };
    // Return goes forward and Shift with Return or Enter goes back, both wrapping: forward from
    // hit 4 reaches hit 1, and back from hit 1 reaches hit 4.
    for (const Step &step : {Step{Qt::Key_Return, Qt::NoModifier, 4, 10}, Step{Qt::Key_Return, Qt::NoModifier, 1, 1},
                             Step{Qt::Key_Enter, Qt::ShiftModifier, 4, 10},
                             Step{Qt::Key_Return, Qt::ShiftModifier, 3, 7}}) {
        press(field, step.key, step.modifiers);
        EXPECT_EQ(dialog.currentHit(), step.hit);
        EXPECT_EQ(dialog.currentPage(), step.page);
        EXPECT_EQ(dialog.searchResultText(), QStringLiteral("Treffer %1 von 4").arg(step.hit));
    }
    // After the last step on hit 3, page 7, the next hit is hit 4 on page 10.
    dialog.showNextHit();
    EXPECT_EQ(dialog.currentPage(), 10);

    field->setText(QStringLiteral("Dachboden"));
    EXPECT_EQ(dialog.hitCount(), 0);
    EXPECT_EQ(dialog.searchResultText(), "Kein Treffer");
    dialog.showNextHit(); // nothing to go to: stays
    EXPECT_EQ(dialog.currentPage(), 10);
    // Clearing the field empties the result text instead of showing no hit.
    field->clear();
    EXPECT_EQ(dialog.searchResultText(), "");
}

TEST_F(PreviewNavigationTest, AnOutlineEntryShowsThePageThatBeginsWithIt)
{
    const PreparedDocument document = chapters(12);
    PreviewDialog dialog(document, services());
    dialog.show();
    auto *outline = dialog.findChild<engine::OutlineView *>();
    ASSERT_TRUE(outline);
    EXPECT_EQ(outline->topLevelItemCount(), 1) << "chapters nest under the first, as in the PDF outline";
    // Gives each page's text, so the check below demands the title followed by a space: Kapitel
    // 12's page starts "Kapitel 12", not "Kapitel 1 ", and can't pass for Kapitel 1.
    const engine::PageTextIndex text(document);
    // The titles come in mixed order, so each jump goes both forward and back.
    for (const char *title : {"Kapitel 9", "Kapitel 2", "Kapitel 12", "Kapitel 1"}) {
        SCOPED_TRACE(title);
        QTreeWidgetItem *entry = outline->entryTitled(QString::fromUtf8(title));
        ASSERT_TRUE(entry);
        // The signal is emitted directly, as a click on the entry would emit it.
        emit outline->itemClicked(entry, 0);
        EXPECT_TRUE(text.pageText(dialog.currentPage() - 1).startsWith(QString::fromUtf8(title) + u' '))
            << text.pageText(dialog.currentPage() - 1).toStdString();
        EXPECT_EQ(dialog.pageLabelText(), QStringLiteral("Seite %1 von 12").arg(dialog.currentPage()));
    }
}

TEST_F(PreviewNavigationTest, OpensAtTheChosenEntryAndTurnsToATypedPage)
{
    const PreparedDocument document = chapters(12);
    auto opening = services();
    opening.startAnchor = QStringLiteral("_Eintrag7");
    PreviewDialog dialog(document, opening);
    dialog.show();
    // _Eintrag7 is anchored on page index 6, counted from 1 as page 7.
    EXPECT_EQ(dialog.currentPage(), 7);
    // A window that grows (a tall screen, the window manager's placement)
    // may leave page 7 unable to reach the view's middle; it stays current.
    dialog.resize(dialog.width(), 6000);
    EXPECT_EQ(dialog.currentPage(), 7) << "after growing";

    auto *field = dialog.findChild<QSpinBox *>();
    ASSERT_TRUE(field);
    EXPECT_EQ(field->accessibleName(), "Seite");
    field->setFocus();
    // Selecting all first lets the two typed digits replace the shown 7 and read 11.
    field->selectAll();
    for (const int key : {Qt::Key_1, Qt::Key_1})
        press(field, key);
    EXPECT_EQ(dialog.currentPage(), 7) << "not while typing";
    // Return commits the typed value; only then does the dialog turn to page 11.
    press(field, Qt::Key_Return);
    EXPECT_EQ(dialog.currentPage(), 11);
    EXPECT_EQ(dialog.pageLabelText(), "Seite 11 von 12");

    // A lambda called on the spot builds services whose start anchor names no anchor in the
    // document; the dialog then opens on page 1.
    PreviewDialog unknown(document, [&] {
        auto services = this->services();
        services.startAnchor = QStringLiteral("_Fehlt");
        return services;
    }());
    EXPECT_EQ(unknown.currentPage(), 1);
}

TEST_F(PreviewNavigationTest, ThumbnailsArePaintedOnlyInSight)
{
    const PreparedDocument document = chapters(500);
    PreviewDialog dialog(document, services());
    dialog.show();
    auto *thumbnails = dialog.findChild<engine::ThumbnailView *>();
    ASSERT_TRUE(thumbnails);
    // Twenty rounds of event processing let deferred thumbnail painting run before counting.
    for (int i = 0; i < 20; ++i)
        QApplication::processEvents();
    const int opened = thumbnails->renderedCount();
    EXPECT_GT(opened, 0);
    // Fewer than 20 painted thumbnails out of 500 pages shows that painting follows what is in
    // sight.
    EXPECT_LT(opened, 20) << "of 500 pages";

    dialog.goToLastPage(); // the panel follows; the pages in between stay unpainted
    for (int i = 0; i < 20; ++i)
        QApplication::processEvents();
    EXPECT_GT(thumbnails->renderedCount(), opened);
    // If 8 were painted at first, at most 19 may be painted in all now; the 490-odd pages between
    // the first and the last view would far exceed that.
    EXPECT_LT(thumbnails->renderedCount(), 2 * opened + 4);
    EXPECT_EQ(thumbnails->currentIndex().row(), 499);

    // Row 41 is the 42nd page, since currentPage counts from 1.
    emit thumbnails->clicked(thumbnails->model()->index(41, 0));
    EXPECT_EQ(dialog.currentPage(), 42);
}

TEST_F(PreviewNavigationTest, KeepsZoomPanelAndSizeAndFitsTheScreen)
{
    const PreparedDocument document = chapters(3);
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    {
        auto settings = services();
        // A stored height 500 pixels taller than the screen; the shown dialog must still fit the
        // available geometry.
        settings.settings->setValue("Vorschau/Hoehe", screen.height() + 500); // kept from a larger screen
        PreviewDialog dialog(document, settings);
        dialog.show();
        EXPECT_LE(dialog.frameGeometry().height(), screen.height());
        EXPECT_LE(dialog.height(), screen.height());
        EXPECT_TRUE(dialog.windowFlags() & Qt::WindowMaximizeButtonHint);
        dialog.resize(700, 500);
        // Searches all actions of the dialog, not only toolbars; triggering Seitenleiste toggles
        // the panel, which the later checks expect hidden.
        for (QAction *action : dialog.findChildren<QAction *>()) {
            if (action->text() == "Seitenleiste")
                action->trigger(); // hidden
            if (action->text() == "Ganze Seite")
                action->trigger();
        }
        // The dialog is accepted and destroyed at the end of the block; the settings read below
        // must hold what it left.
        dialog.accept();
    }
    const engine::PreviewSettings kept = engine::readPreviewSettings(*services().settings);
    EXPECT_EQ(kept.zoom, engine::PreviewSettings::Zoom::WholePage);
    EXPECT_FALSE(kept.panelShown);
    EXPECT_EQ(kept.windowSize, QSize(700, 500));

    PreviewDialog again(document, services());
    again.show();
    EXPECT_EQ(again.size(), QSize(700, 500));
    // isVisibleTo checks the thumbnail panel relative to the dialog itself.
    EXPECT_FALSE(again.findChild<engine::ThumbnailView *>()->isVisibleTo(&again));
}

// The side panel and the maximised window read yes and no as every other
// setting does.
TEST(PreviewSettings, FlagsTakeEveryWordForYesAndNo)
{
    QTemporaryDir dir;
    QSettings settings(dir.filePath("Brixtal.conf"), QSettings::IniFormat);
    // Each word is written to both flags; FALSE in capitals checks that letter case does not
    // matter.
    for (const auto &[word, on] : {std::pair{"no", false}, std::pair{"off", false}, std::pair{"FALSE", false},
                                   std::pair{"0", false}, std::pair{"yes", true}, std::pair{"on", true}}) {
        SCOPED_TRACE(word);
        settings.setValue("Vorschau/Seitenleiste", word);
        settings.setValue("Vorschau/Maximiert", word);
        const engine::PreviewSettings read = engine::readPreviewSettings(settings);
        EXPECT_EQ(read.panelShown, on);
        EXPECT_EQ(read.maximized, on);
    }
}

TEST(PreviewSettings, UnusableValuesGiveTheDefaults)
{
    QTemporaryDir dir;
    QSettings settings(dir.filePath("Brixtal.conf"), QSettings::IniFormat);
    struct Case {
        const char *zoom;
        engine::PreviewSettings::Zoom expected;
        qreal factor;
    };
    // GanzeSeite selects whole page and 150 gives a fixed 1.5; 5 and groß are both refused and
    // give page width with factor 1.
    for (const Case &c : {Case{"GanzeSeite", engine::PreviewSettings::Zoom::WholePage, 1},
                          Case{"150", engine::PreviewSettings::Zoom::Fixed, 1.5},
                          Case{"5", engine::PreviewSettings::Zoom::PageWidth, 1},
                          Case{"groß", engine::PreviewSettings::Zoom::PageWidth, 1}}) {
        SCOPED_TRACE(c.zoom);
        settings.setValue("Vorschau/Zoom", QString::fromUtf8(c.zoom));
        // vielleicht is neither yes nor no, so the panel stays shown.
        settings.setValue("Vorschau/Seitenleiste", "vielleicht");
        // Width 50 with height 800 is refused as a whole: windowSize stays invalid rather than
        // half set.
        settings.setValue("Vorschau/Breite", 50);
        settings.setValue("Vorschau/Hoehe", 800);
        const engine::PreviewSettings read = engine::readPreviewSettings(settings);
        EXPECT_EQ(read.zoom, c.expected);
        EXPECT_DOUBLE_EQ(read.zoomFactor, c.factor);
        EXPECT_TRUE(read.panelShown);
        EXPECT_FALSE(read.windowSize.isValid());
    }
}

} // namespace
