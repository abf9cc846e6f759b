/*
 * Builds the modal preview window around a PageView and keeps its toolbar, side panel and search
 * in step with it. The constructor fills in any services left empty, lays out the toolbar row
 * above a splitter of side panel and view, then restores the saved settings, sizes the window to
 * its screen and opens at the start anchor. Navigation slots turn the view's page and then refresh
 * the page field, count label and thumbnails through updatePageLabel; page turns from the outline
 * reach the same method through the view's signal. A search builds the text index once, keeps the
 * page-sorted matches and a per-page cache of marks, and hands the view a callback that reads that
 * cache. Settings are written back in done, which both accept and reject pass through.
 */
#include "engine/ui/previewdialog.h"

#include "engine/paint/pagepainter.h"
#include "engine/ui/outlineview.h"
#include "engine/ui/pageview.h"
#include "engine/ui/previewsettings.h"
#include "engine/ui/thumbnailview.h"

#include <QAction>
#include <QCursor>
#include <QFileDialog>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPageLayout>
#include <QPageSetupDialog>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QScreen>
#include <QSettings>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QSplitter>
#include <QStyle>
#include <QTabWidget>
#include <QToolBar>
#include <QHBoxLayout>
#include <QVBoxLayout>
#include <algorithm>

namespace engine {
namespace {

// A first opening: wide enough for a page beside the panel, as tall as the
// screen allows.
constexpr QSize kFirstSize(1100, 100000);
// The window frame is not part of a window's size; this much is left free
// for it (and a panel of the desktop) so that the frame stays on screen.
constexpr QSize kFrameAllowance(16, 48);
// Start width of the side panel in pixels; the 1000 given to the view only sets the ratio, since
// QSplitter scales the sizes to its real width.
constexpr int kPanelWidth = 240;

// Paper for the printer from one page: its size in millimetres, landscape when wider than tall
// (297 × 210 mm is landscape), and no margins, to match the full-page printer.
QPageLayout pageLayoutOf(const PreparedPage &page)
{
    const QPageSize size(page.sizeMm, QPageSize::Millimeter);
    return QPageLayout(
        size, page.sizeMm.width() > page.sizeMm.height() ? QPageLayout::Landscape : QPageLayout::Portrait,
        QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
}

} // namespace

PreviewDialog::PreviewDialog(const PreparedDocument &document, PreviewServices services, QWidget *parent)
    : QDialog(parent), m_document(document), m_services(std::move(services))
{
    // An empty title gives the bare caption; otherwise the title follows a dash.
    setWindowTitle(document.title.isEmpty() ? tr("Vorschau") : tr("Vorschau – %1").arg(document.title));
    setModal(true);
    // Defaults fill only the services the caller left empty, so a program's own dialogs are used
    // whenever it passes them.
    if (!m_services.askSaveFileName)
        m_services.askSaveFileName = [this](const QString &extension) {
            // Any extension other than pdf or docx gets the RTF filter, the same choice exportTo
            // makes for the exporter.
            const QString filter = extension == u"pdf"    ? tr("PDF-Dateien (*.pdf)")
                                   : extension == u"docx" ? tr("Word-Dokumente (*.docx)")
                                                          : tr("RTF-Dateien (*.rtf)");
            QString name = QFileDialog::getSaveFileName(this, tr("Exportieren"),
                                                        m_document.title + u'.' + extension, filter);
            // Appends the extension when the typed name lacks it, compared case-insensitively:
            // "report" becomes "report.pdf", "report.PDF" stays. An empty name means cancelled and
            // is returned unchanged, so exportTo stops.
            if (!name.isEmpty() && !name.endsWith(u'.' + extension, Qt::CaseInsensitive))
                name += u'.' + extension;
            return name;
        };
    if (!m_services.showError)
        m_services.showError = [this](const QString &message) {
            QMessageBox::warning(this, tr("Export"), message);
        };

    if (!m_services.settings)
        m_services.settings = std::make_shared<QSettings>(QSettings::UserScope, QStringLiteral("Brixtal"),
                                                          QStringLiteral("Brixtal"));
    // Minimize and maximize buttons plus a size grip let the dialog be resized and maximized like
    // a main window, which the saved maximized state relies on.
    setWindowFlags(windowFlags() | Qt::WindowMinMaxButtonsHint);
    setSizeGripEnabled(true);

    // The view is made before the toolbar and side panel: makeSidePanel reads m_view->renderer(),
    // and the toolbar's lambdas call m_view.
    m_view = new PageView(document, this);
    connect(m_view, &PageView::currentPageChanged, this, &PreviewDialog::updatePageLabel);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // addToolBar adds its row through layout(), so the layout must exist first; being added before
    // the splitter puts the row on top.
    addToolBar();
    m_splitter = new QSplitter(Qt::Horizontal, this);
    m_splitter->addWidget(makeSidePanel());
    m_splitter->addWidget(m_view);
    // The view takes any extra width and cannot be collapsed; only the side panel can be dragged
    // shut.
    m_splitter->setStretchFactor(1, 1);
    m_splitter->setCollapsible(1, false);
    m_splitter->setSizes({kPanelWidth, 1000});
    layout->addWidget(m_splitter, 1);

    // Applied after the panel exists, since applySettings sets the panel's visibility and current
    // tab.
    const PreviewSettings settings = readPreviewSettings(*m_services.settings);
    applySettings(settings);
    // A stored size wins; otherwise kFirstSize, whose height of 100000 fitToScreen cuts to the
    // screen. Maximizing comes after, so the normal geometry stays the fitted size.
    fitToScreen(settings.windowSize.isValid() ? settings.windowSize : kFirstSize);
    if (settings.maximized)
        setWindowState(windowState() | Qt::WindowMaximized);
    // Every anchor named like startAnchor is shown in turn, so with several the last one decides;
    // an empty startAnchor skips them all and the view stays on its first page.
    for (const PreparedAnchor &anchor : document.anchors) {
        if (!m_services.startAnchor.isEmpty() && anchor.name == m_services.startAnchor)
            m_view->showPlace(anchor.page, anchor.y);
    }
    // Fills the page field and count once, also when no anchor turned the page.
    updatePageLabel();
}

PreviewDialog::~PreviewDialog() = default;

void PreviewDialog::addToolBar()
{
    // Two bars in one row: where the window is narrow, the pages' bar folds
    // its last buttons into its "more" menu while the search stays whole.
    auto *pagesBar = new QToolBar(this);
    auto *searchBar = new QToolBar(this);
    // The add helper always fills whatever bar points at: pagesBar here, searchBar after the
    // switch further down.
    QToolBar *bar = pagesBar;
    for (QToolBar *each : {pagesBar, searchBar})
        each->setToolButtonStyle(Qt::ToolButtonTextOnly);
    // The button shows the short text; the full German name is its tooltip.
    auto add = [&](const QString &text, const QString &shortText, const QKeySequence &key, auto slot) {
        // The full name is the action's text and the short one its icon text, which the text-only
        // buttons show; the tooltip adds the shortcut in the platform's notation only when there
        // is one.
        QAction *action = bar->addAction(text);
        action->setIconText(shortText);
        action->setToolTip(key.isEmpty()
                               ? text
                               : QStringLiteral("%1 (%2)").arg(text, key.toString(QKeySequence::NativeText)));
        action->setShortcut(key);
        // The slot may be a member function or a lambda; with this as context the connection ends
        // with the dialog.
        connect(action, &QAction::triggered, this, slot);
        return action;
    };
    // Home and End as in a PDF viewer; in a text field they stay the
    // field's own (it takes them before any shortcut).
    add(tr("Erste Seite"), QStringLiteral("«"), QKeySequence(Qt::CTRL | Qt::Key_Home), &PreviewDialog::goToFirstPage)
        ->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_Home), QKeySequence(Qt::Key_Home)});
    // Page Up and Page Down step one page, clamped at the ends by the slots.
    add(tr("Vorherige Seite"), QStringLiteral("‹"), QKeySequence(Qt::Key_PageUp),
        &PreviewDialog::goToPreviousPage);
    auto *pageCaption = new QLabel(tr("Seite"), bar);
    pageCaption->setContentsMargins(8, 0, 4, 0);
    bar->addWidget(pageCaption);
    m_pageField = new QSpinBox(bar);
    // With zero pages the range is 0 to 1; otherwise 1 to the page count.
    m_pageField->setRange(std::min(1, pageCount()), std::max(1, pageCount()));
    m_pageField->setButtonSymbols(QAbstractSpinBox::NoButtons);
    m_pageField->setKeyboardTracking(false); // the page is turned on Enter, not on every digit
    m_pageField->setAlignment(Qt::AlignRight);
    m_pageField->setAccessibleName(tr("Seite"));
    m_pageField->setToolTip(tr("Seitenzahl eingeben und mit der Eingabetaste aufschlagen"));
    pageCaption->setBuddy(m_pageField);
    // With keyboard tracking off, valueChanged fires on Enter or when the field loses focus;
    // updatePageLabel blocks this signal so setting the value from the view never turns the page
    // again.
    connect(m_pageField, &QSpinBox::valueChanged, this, &PreviewDialog::goToPage);
    bar->addWidget(m_pageField);
    m_pageCountLabel = new QLabel(bar);
    m_pageCountLabel->setContentsMargins(4, 0, 8, 0);
    bar->addWidget(m_pageCountLabel);
    add(tr("Nächste Seite"), QStringLiteral("›"), QKeySequence(Qt::Key_PageDown),
        &PreviewDialog::goToNextPage);
    // End and Ctrl+End go to the last page, mirroring the first-page button.
    add(tr("Letzte Seite"), QStringLiteral("»"), QKeySequence(Qt::CTRL | Qt::Key_End), &PreviewDialog::goToLastPage)
        ->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_End), QKeySequence(Qt::Key_End)});
    bar->addSeparator();
    add(tr("Vergrößern"), QStringLiteral("+"), QKeySequence::ZoomIn, [this] { m_view->zoomIn(); });
    add(tr("Verkleinern"), QStringLiteral("−"), QKeySequence::ZoomOut, [this] { m_view->zoomOut(); });
    add(tr("Seitenbreite"), tr("Breite"), QKeySequence(), [this] { m_view->fitToWidth(); });
    add(tr("Ganze Seite"), tr("Ganze Seite"), QKeySequence(), [this] { m_view->fitInView(); });
    bar->addSeparator();
    add(tr("Drucken …"), tr("Drucken …"), QKeySequence::Print, &PreviewDialog::printDocument);
    add(tr("Seite einrichten …"), tr("Einrichten …"), QKeySequence(), &PreviewDialog::setUpPage);
    bar->addSeparator();
    // Each export button is disabled when its exporter is empty; exportTo checks again for calls
    // from code.
    add(tr("PDF-Export …"), tr("PDF …"), QKeySequence(), [this] {
        exportTo(QStringLiteral("pdf"));
    })->setEnabled(bool(m_services.pdfExporter));
    add(tr("Word-Export (RTF) …"), tr("Word …"), QKeySequence(), [this] {
        exportTo(QStringLiteral("rtf"));
    })->setEnabled(bool(m_services.rtfExporter));
    add(tr("Word-Export (DOCX) …"), tr("DOCX …"), QKeySequence(), [this] {
        exportTo(QStringLiteral("docx"));
    })->setEnabled(bool(m_services.docxExporter));
    bar->addSeparator();
    // The action is checkable, so triggered carries the new checked state straight into
    // setPanelShown.
    m_panelAction = add(tr("Seitenleiste"), tr("Seitenleiste"), QKeySequence(Qt::Key_F9),
                        [this](bool shown) { setPanelShown(shown); });
    m_panelAction->setCheckable(true);
    m_panelAction->setChecked(true);

    // From here on every add lands in the search bar, which the row does not shrink.
    bar = searchBar;
    m_searchField = new QLineEdit(bar);
    m_searchField->setPlaceholderText(tr("Suchen"));
    m_searchField->setAccessibleName(tr("Suchen"));
    m_searchField->setToolTip(tr("Text in allen Seiten suchen (%1); Eingabetaste: nächster Treffer, "
                                 "Umschalt+Eingabetaste: vorheriger")
                                  .arg(QKeySequence(QKeySequence::Find).toString(QKeySequence::NativeText)));
    m_searchField->setClearButtonEnabled(true);
    m_searchField->setFixedWidth(180);
    // Filtered so that Return and Enter step through hits instead of reaching the dialog's default
    // button.
    m_searchField->installEventFilter(this);
    // Every keystroke runs a new search, which also clears the marks of the old query.
    connect(m_searchField, &QLineEdit::textChanged, this, &PreviewDialog::search);
    bar->addWidget(m_searchField);
    add(tr("Vorheriger Treffer"), QStringLiteral("▲"), QKeySequence(Qt::SHIFT | Qt::Key_F3),
        &PreviewDialog::showPreviousHit);
    add(tr("Nächster Treffer"), QStringLiteral("▼"), QKeySequence(Qt::Key_F3), &PreviewDialog::showNextHit);
    m_searchResult = new QLabel(bar);
    m_searchResult->setContentsMargins(6, 0, 6, 0);
    m_searchResult->setAccessibleName(tr("Suchergebnis"));
    // Room for the longest result, so that the bar does not jump while typing.
    m_searchResult->setMinimumWidth(m_searchResult->fontMetrics().horizontalAdvance(tr("Treffer 8888 von 8888")) +
                                    12);
    bar->addWidget(m_searchResult);
    // Ctrl+F is no button: the field beside it is where the search goes.
    auto *find = new QAction(tr("Suchen"), this);
    find->setShortcut(QKeySequence::Find);
    // Focuses the field and selects its text, so typing replaces the previous query.
    connect(find, &QAction::triggered, this, [this] {
        m_searchField->setFocus(Qt::ShortcutFocusReason);
        m_searchField->selectAll();
    });
    // Added to the dialog rather than a bar, so the shortcut works wherever the focus is in the
    // window.
    addAction(find);

    bar->addSeparator();
    // Escape closes through accept, which runs done and so saves the settings.
    add(tr("Schließen"), tr("Schließen"), QKeySequence(Qt::Key_Escape), &QDialog::accept);
    auto *row = new QHBoxLayout;
    row->setSpacing(0);
    row->addWidget(pagesBar, 1);
    row->addWidget(searchBar);
    // layout() is the QVBoxLayout made in the constructor; the row goes in before the splitter is
    // added.
    static_cast<QVBoxLayout *>(layout())->addLayout(row);
}

QWidget *PreviewDialog::makeSidePanel()
{
    // Tab 0 holds thumbnails and tab 1 the outline; the saved panelTab is read in the range 0 to 1
    // to match.
    m_panel = new QTabWidget(this);
    m_panel->setAccessibleName(tr("Seitenleiste"));
    m_thumbnails = new ThumbnailView(m_view->renderer(), m_panel);
    m_panel->addTab(m_thumbnails, tr("Seiten"));
    // Goes through goToPage, which also refreshes the page field and thumbnails.
    connect(m_thumbnails, &ThumbnailView::pageChosen, this, &PreviewDialog::goToPage);
    m_outline = new OutlineView(m_document, m_panel);
    const int outlineTab = m_panel->addTab(m_outline, tr("Gliederung"));
    // An empty outline keeps its tab but disables it with a tooltip; applySettings then never
    // selects it.
    if (m_outline->isEmpty()) {
        m_panel->setTabEnabled(outlineTab, false);
        m_panel->setTabToolTip(outlineTab, tr("Dieses Dokument hat keine Gliederung."));
    }
    // Outline choices go straight to the view; the page label follows through the view's
    // currentPageChanged signal.
    connect(m_outline, &OutlineView::placeChosen, m_view, &PageView::showPlace);
    return m_panel;
}

void PreviewDialog::setPanelShown(bool shown)
{
    m_panel->setVisible(shown);
    // Keeps the button's check in step when the call comes from the saved settings rather than the
    // button.
    if (m_panelAction->isChecked() != shown)
        m_panelAction->setChecked(shown);
}

void PreviewDialog::applySettings(const PreviewSettings &settings)
{
    // Each saved zoom mode maps to the view's fit or fixed zoom; the factor is used only for
    // Fixed.
    switch (settings.zoom) {
    case PreviewSettings::Zoom::PageWidth:
        m_view->fitToWidth();
        break;
    case PreviewSettings::Zoom::WholePage:
        m_view->fitInView();
        break;
    case PreviewSettings::Zoom::Fixed:
        m_view->setZoom(settings.zoomFactor);
        break;
    }
    setPanelShown(settings.panelShown);
    // A saved tab is used only when enabled: a saved 1 in a document without outline stays on the
    // thumbnails.
    if (m_panel->isTabEnabled(settings.panelTab))
        m_panel->setCurrentIndex(settings.panelTab);
}

void PreviewDialog::keepSettings()
{
    PreviewSettings settings;
    switch (m_view->fit()) {
    case PageView::Fit::Width:
        settings.zoom = PreviewSettings::Zoom::PageWidth;
        break;
    case PageView::Fit::Page:
        settings.zoom = PreviewSettings::Zoom::WholePage;
        break;
    case PageView::Fit::None:
        settings.zoom = PreviewSettings::Zoom::Fixed;
        break;
    }
    // The factor is stored for every mode, but writePreviewSettings writes it only for Fixed.
    settings.zoomFactor = m_view->zoom();
    settings.panelShown = m_panelAction->isChecked();
    settings.panelTab = m_panel->currentIndex();
    settings.maximized = isMaximized();
    // When maximized, the normal size is kept, so the next unmaximized opening gets a sensible
    // window rather than the screen size.
    settings.windowSize = settings.maximized ? normalGeometry().size() : size();
    writePreviewSettings(*m_services.settings, settings);
    // Written at once instead of whenever QSettings flushes on its own.
    m_services.settings->sync();
}

void PreviewDialog::fitToScreen(QSize wanted)
{
    // The screen of the window it opens over, else the one under the mouse.
    QScreen *screen = parentWidget() ? parentWidget()->screen() : QGuiApplication::screenAt(QCursor::pos());
    // Falls back to the primary screen; with none at all the wanted size is used as it is.
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (!screen) {
        resize(wanted);
        return;
    }
    const QRect available = screen->availableGeometry();
    // For a screen whose free area is 1920 × 1040, 1100 × 100000 is bounded by 1904 × 992 to 1100
    // × 992 and centred.
    const QSize size = wanted.boundedTo(available.size() - kFrameAllowance);
    resize(size);
    move(available.center() - QPoint(size.width() / 2, size.height() / 2));
}

void PreviewDialog::done(int result)
{
    // Every way of closing passes here, so the settings are saved before the dialog closes.
    keepSettings();
    QDialog::done(result);
}

bool PreviewDialog::eventFilter(QObject *watched, QEvent *event)
{
    // Only Return and Enter in the search field are taken; Shift goes back one hit. Returning true
    // keeps the key from the dialog.
    if (watched == m_searchField && event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            if (key->modifiers() & Qt::ShiftModifier)
                showPreviousHit();
            else
                showNextHit();
            return true;
        }
    }
    // All other events get the base handling.
    return QDialog::eventFilter(watched, event);
}

void PreviewDialog::search(const QString &text)
{
    // When called from code, the field is set under a signal blocker so its textChanged does not
    // start a second search.
    if (m_searchField->text() != text) {
        const QSignalBlocker blocker(m_searchField);
        m_searchField->setText(text);
    }
    // A new query discards the old matches, the cached marks and the current hit, since they
    // belong to the previous text.
    m_query = PageTextIndex::normalizedQuery(text);
    m_matches.clear();
    m_marksOfPage.clear();
    m_currentMatch = -1;
    if (!m_query.isEmpty()) {
        // The index is built on the first non-empty query and reused for all later ones.
        if (!m_index)
            m_index = std::make_unique<PageTextIndex>(m_document);
        m_matches = m_index->find(m_query);
        // The first hit from the page in view on: a search starts where the
        // reader is.
        const int page = m_view->currentPage() - 1;
        // Picks the first match on the current page or later: with matches on 0-based pages 2, 5
        // and 9 and page 7 shown (index 6), the hit on page 9 is current; from page 10 on it wraps
        // to the first.
        const auto from = std::find_if(m_matches.begin(), m_matches.end(),
                                       [page](const PageTextIndex::Match &match) { return match.page >= page; });
        if (!m_matches.empty())
            m_currentMatch = from == m_matches.end() ? 0 : int(from - m_matches.begin());
    }
    // Also runs for an empty query, clearing the marks and the result text.
    showCurrentHit();
}

void PreviewDialog::showNextHit()
{
    if (m_matches.empty())
        return;
    // Wraps past the end: with 3 hits, hit index 2 goes to 0.
    m_currentMatch = (m_currentMatch + 1) % int(m_matches.size());
    showCurrentHit();
}

void PreviewDialog::showPreviousHit()
{
    if (m_matches.empty())
        return;
    // Adding the size keeps the value non-negative: hit index 0 of 3 becomes (0 + 3 − 1) % 3 = 2.
    m_currentMatch = (m_currentMatch + int(m_matches.size()) - 1) % int(m_matches.size());
    showCurrentHit();
}

void PreviewDialog::showCurrentHit()
{
    std::vector<TextArea> current;
    if (m_currentMatch >= 0)
        current = m_index->areas(m_matches[size_t(m_currentMatch)]);
    // The first area of the hit is brought into sight; a hit with no area still turns to its page.
    if (!current.empty())
        m_view->showArea(current.front());
    else if (m_currentMatch >= 0)
        m_view->setCurrentPage(m_matches[size_t(m_currentMatch)].page + 1);
    // No matches pass an empty callback, so the view marks nothing; otherwise the callback reads
    // the per-page cache through hitsOnPage.
    m_view->setMarks(m_matches.empty() ? PageView::MarksOnPage() : [this](int index) { return hitsOnPage(index); },
                     std::move(current));
    updateSearchResult();
}

std::vector<QRectF> PreviewDialog::hitsOnPage(int index) const
{
    // A page's marks are computed once per query and then served from the cache while the view
    // scrolls.
    if (const auto kept = m_marksOfPage.find(index); kept != m_marksOfPage.end())
        return kept->second;
    // Filled in place; references into a std::map stay valid while other pages are added.
    std::vector<QRectF> &rects = m_marksOfPage[index];
    // A hit that began on the page before may end on this one.
    const auto first = std::lower_bound(m_matches.begin(), m_matches.end(), index - 1,
                                        [](const PageTextIndex::Match &match, int page) { return match.page < page; });
    for (auto match = first; match != m_matches.end() && match->page <= index; ++match) {
        for (const TextArea &area : m_index->areas(*match)) {
            if (area.page == index)
                rects.push_back(area.rect);
        }
    }
    return rects;
}

void PreviewDialog::updateSearchResult()
{
    m_searchResult->setText(searchResultText());
}

QString PreviewDialog::searchResultText() const
{
    // No query gives an empty result; a query without hits says so; otherwise the current hit is
    // shown 1-based.
    if (m_query.isEmpty())
        return {};
    if (m_matches.empty())
        return tr("Kein Treffer");
    return tr("Treffer %1 von %2").arg(m_currentMatch + 1).arg(m_matches.size());
}

QPrinter &PreviewDialog::printer()
{
    // Made when it is first needed: making it loads the system's printing
    // support, which the pages need not wait for.
    if (!m_printer) {
        // Full page puts the origin at the paper's corner, matching the zero-margin layout from
        // pageLayoutOf.
        m_printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        m_printer->setFullPage(true);
        // Without pages the printer keeps its own default paper.
        if (!m_document.pages.empty())
            m_printer->setPageLayout(pageLayoutOf(m_document.pages.front()));
    }
    return *m_printer;
}

void PreviewDialog::printDocument()
{
    // The printer of the dialog, so that a page setup made before applies.
    QPrinter &printer = this->printer();
    printer.setDocName(m_document.title);
    QPrintDialog dialog(&printer, this);
    dialog.setWindowTitle(tr("Drucken"));
    if (dialog.exec() != QDialog::Accepted)
        return;
    const int count = int(m_document.pages.size());
    // A from or to of 0 means the whole document; 1-based bounds become 0-based and the end is
    // clipped to the page count: 10 pages with range 3 to 20 print indices 2 to 9.
    const int first = printer.fromPage() > 0 ? printer.fromPage() - 1 : 0;
    const int last = printer.toPage() > 0 ? std::min(printer.toPage(), count) - 1 : count - 1;
    QPainter painter;
    for (int index = first; index <= last; ++index) {
        // The painter starts with the first page so a printer that cannot be opened is reported
        // before anything prints; each later page starts on a new sheet.
        if (index == first) {
            if (!painter.begin(&printer)) {
                m_services.showError(tr("Der Drucker konnte nicht angesprochen werden."));
                return;
            }
        } else {
            printer.newPage();
        }
        // Save and restore give each page the scaling from scalePainterToUnits fresh, not on top
        // of the previous page's.
        painter.save();
        scalePainterToUnits(painter, printer);
        paintPreparedPage(painter, m_document.pages[index], index, count);
        painter.restore();
    }
    painter.end();
}

void PreviewDialog::setUpPage()
{
    // The paper of the printer; the pages keep the size they were made for.
    QPageSetupDialog dialog(&printer(), this);
    // The result is not needed: the dialog writes into the same printer that printDocument uses.
    dialog.exec();
}

void PreviewDialog::exportTo(const QString &extension)
{
    // Any extension other than pdf or docx selects the RTF exporter.
    const DocumentExporter &exporter = extension == u"pdf"    ? m_services.pdfExporter
                                       : extension == u"docx" ? m_services.docxExporter
                                                              : m_services.rtfExporter;
    if (!exporter)
        return;
    // An empty path means the user cancelled.
    const QString path = m_services.askSaveFileName(extension);
    if (path.isEmpty())
        return;
    // Failures come back in the result and go to the error service.
    const ExportResult result = exporter(m_document, path);
    if (!result.ok)
        m_services.showError(result.errorMessage);
}

int PreviewDialog::currentPage() const
{
    return m_view->currentPage();
}

int PreviewDialog::pageCount() const
{
    return m_view->pageCount();
}

QString PreviewDialog::pageLabelText() const
{
    // Built from the field and the count label, so it reads like the toolbar, e.g. "Seite 3 von
    // 12".
    return tr("Seite %1 %2").arg(m_pageField->text(), m_pageCountLabel->text());
}

void PreviewDialog::updatePageLabel()
{
    {
        // Blocked so that setting the value does not call goToPage back through valueChanged.
        const QSignalBlocker blocker(m_pageField);
        m_pageField->setValue(m_view->currentPage());
    }
    m_pageCountLabel->setText(tr("von %1").arg(m_view->pageCount()));
    // Keeps the thumbnail of the current page marked.
    m_thumbnails->setCurrentPage(m_view->currentPage());
}

void PreviewDialog::goToPage(int page)
{
    // The label is refreshed here as well, so it is right even when the page does not change.
    m_view->setCurrentPage(page);
    updatePageLabel();
}

void PreviewDialog::goToFirstPage()
{
    m_view->setCurrentPage(1);
    updatePageLabel();
}

void PreviewDialog::goToPreviousPage()
{
    // Clamped at 1, so the first page stays put.
    m_view->setCurrentPage(std::max(1, m_view->currentPage() - 1));
    updatePageLabel();
}

void PreviewDialog::goToNextPage()
{
    // Clamped at the page count, so the last page stays put.
    m_view->setCurrentPage(std::min(m_view->pageCount(), m_view->currentPage() + 1));
    updatePageLabel();
}

void PreviewDialog::goToLastPage()
{
    m_view->setCurrentPage(m_view->pageCount());
    updatePageLabel();
}

void showPreview(const PreparedDocument &document, PreviewServices services, QWidget *parent)
{
    // The dialog lives on the stack and exec blocks until it is closed; done saves the settings on
    // the way out.
    PreviewDialog dialog(document, std::move(services), parent);
    dialog.exec();
}

} // namespace engine
