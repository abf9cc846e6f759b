#include "forms/tfrmmain.h"

#include "app/configuration.h"
#include "app/directories.h"
#include "app/textfiles.h"
#include "app/userdialogs.h"
#include "app/userdirectory.h"
#include "catalogue/cataloguetree.h"
#include "catalogue/customgroups.h"
#include "catalogue/measureindex.h"
#include "catalogue/textbasecatalogue.h"
#include "forms/cataloguefilter.h"
#include "forms/cataloguehighlight.h"
#include "forms/costgrid.h"
#include "forms/customtextcommands.h"
#include "forms/desksettings.h"
#include "forms/formgeometry.h"
#include "forms/handlerguard.h"
#include "forms/measureediting.h"
#include "forms/measurepreview.h"
#include "forms/mnemonic.h"
#include "forms/pictureview.h"
#include "forms/reportcommands.h"
#include "forms/reportfilecommands.h"
#include "forms/reportoptionscommands.h"
#include "report/reportcomposer.h"
#include "ui_tfrmmain.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QDrag>
#include <QFileInfo>
#include <QGridLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QShortcut>
#include <QTimer>
#include <QToolButton>

namespace {

const QString kToBbsr = QStringLiteral("Wechsel zu den BBSR-Beschreibungen");
const QString kToIsfp = QStringLiteral("Wechsel zu den iSFP-Beschreibungen");
const QString kTitleIsfp = QStringLiteral("Vorschau der gewählten iSFP-Modernisierungsempfehlung:");
const QString kTitleBbsr = QStringLiteral("Vorschau der gewählten BBSR-Modernisierungsempfehlung:");
const QString kTitleReport = QStringLiteral("Inhalt Ihres Berichts:");
const QString kSaveReportQuestion = QStringLiteral("Möchten Sie den Bericht speichern?");
constexpr int kBuildNumber = 40000;
const QString kDefaultVersion = QStringLiteral("4.0.0");
constexpr QSize kOpeningSize(992, 617);

// Widgets that share one place, the first at the bottom.
void layOver(QWidget *place, std::initializer_list<QWidget *> widgets)
{
    auto *grid = new QGridLayout(place);
    grid->setContentsMargins(0, 0, 0, 0);
    for (QWidget *w : widgets)
        grid->addWidget(w, 0, 0);
}

} // namespace

TFrmMain::TFrmMain(AppState &state, UserDialogs &dialogs, const StartupContext &context, QWidget *parent)
    : QWidget(parent), m_state(state), m_dialogs(dialogs), m_ui(std::make_unique<Ui::TFrmMain>()),
      m_settings(std::make_unique<DeskSettings>(context.settingsFile))
{
    m_ui->setupUi(this);
    arrangePanels();
    m_catalogue = new CatalogueTree(this);
    m_ui->Tree->setModel(m_catalogue);
    m_ui->Tree->setItemDelegate(new CatalogueHighlightDelegate(*m_catalogue, m_highlighted, m_ui->Tree));
    m_ui->Tree->installEventFilter(this);
    m_ui->Tree->viewport()->installEventFilter(this);
    m_treeViewport = m_ui->Tree->viewport();
    m_ui->Tree->setFocus();
    m_filter = std::make_unique<CatalogueFilter>(*m_ui->Tree, *m_catalogue, m_state);
    m_ui->EdSearch->installEventFilter(this);
    m_search = m_ui->EdSearch;
    connect(m_ui->EdSearch, &QLineEdit::textChanged, this, [this](const QString &text) {
        m_filter->apply(text);
        if (const QModelIndex current = m_ui->Tree->currentIndex(); current.isValid())
            m_ui->Tree->scrollTo(current);
    });

    connect(m_ui->Tree->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex &current, const QModelIndex &previous) {
                guarded(m_dialogs, [&] {
                    if (leaveShownEntry(current, previous))
                        TreeChange(current);
                });
            });
    connect(m_ui->Tree, &QAbstractItemView::doubleClicked, this, [this] { TreeDblClick(); });
    connect(m_ui->BtnSFPSwitch, &QPushButton::clicked, this, [this] { BtnSFPSwitchClick(); });
    m_preview = new MeasurePreview(*m_ui, m_state, m_dialogs, this);
    m_editing = new MeasureEditing(*m_ui, m_state, m_dialogs, *m_preview, this);
    connect(m_ui->CbVorschau, &QComboBox::activated, this, [this] {
        guarded(m_dialogs, [&] {
            if (confirmDiscardOrSave())
                m_preview->CbVorschauChange();
            else // the section memo still holds the unsaved text of its own caption
                m_ui->CbVorschau->setCurrentText(m_preview->shownSection());
        });
    });
    connect(m_ui->BtnDruckOptionen, &QPushButton::clicked, this, [this] { BtnDruckOptionenClick(); });
    connect(m_ui->BtnBerichtsOptionen, &QPushButton::clicked, this, [this] { BtnBerichtsOptionenClick(); });
    for (PictureView *picture : {m_ui->ImageAs, m_ui->ImageSm, m_ui->ImRTF}) {
        connect(picture, &PictureView::doubleClicked, this, [this, picture] {
            const QLabel *caption = picture == m_ui->ImageAs   ? m_ui->LblAs
                                    : picture == m_ui->ImageSm ? m_ui->LblSm
                                                               : m_ui->LblVorschau;
            showPictureLarge(picture->pixmap(), m_ui->EdChoice->text() + QStringLiteral(" – ") +
                                                    caption->text().trimmed(), this);
        });
    }

    m_titleTimer = new QTimer(this);
    m_titleTimer->setSingleShot(true);
    m_titleTimer->setInterval(300);
    connect(m_titleTimer, &QTimer::timeout, this, [this] { updateTitle(); });
    connect(m_ui->MemoiSFP, &QTextEdit::textChanged, this, [this] { scheduleTitleUpdate(); });
    connect(m_ui->MemoKonstruktion, &QPlainTextEdit::textChanged, this, [this] { scheduleTitleUpdate(); });
    connect(m_ui->mVorschau, &QPlainTextEdit::textChanged, this, [this] { scheduleTitleUpdate(); });
    for (QTableWidget *grid : {static_cast<QTableWidget *>(m_ui->ProfGridVorteil),
                               static_cast<QTableWidget *>(m_ui->ProfGridNachteil), m_ui->SgTabelle})
        connect(grid, &QTableWidget::cellChanged, this, [this] { scheduleTitleUpdate(); });

    FormCreate(context);
    setUpKeys();
    setUpToolTips();
    updateTitle();
}

TFrmMain::~TFrmMain()
{
    // The widgets go first, while the form's parts and helpers still stand:
    // a widget that goes hands the focus on and its last events reach the
    // filters and handlers that watch it, which look at the form's parts.
    qDeleteAll(findChildren<QWidget *>(Qt::FindDirectChildrenOnly));
}

void TFrmMain::FormCreate(const StartupContext &context)
{
    // A step that fails is told to the user and start-up goes on with the
    // next one: the window always opens, with everything that could be done.
    const auto step = [this](auto &&work) { guarded(m_dialogs, work); };
    // 1. The five directories.
    step([&] {
        m_state.dirs = resolveInstallationPaths(context.programFolder, context.workingDir, *context.registry);
        // An installed program gives each user writable folders of their own on the first start.
        for (const QString &problem : prepareUserDirectories(m_state.dirs))
            m_dialogs.information(problem);
    });
    // 2. The report engine speaks German on its own; there is no resource file to load.
    // 3./4. The report component with its access object, and the report tree root.
    m_reportCommands = new ReportCommands(m_state, m_dialogs, *m_catalogue, *this, this);
    connect(m_ui->BtnPreview, &QPushButton::clicked, m_reportCommands, &ReportCommands::BtnPreviewClick);
    connect(m_ui->BtnPdfExport, &QPushButton::clicked, m_reportCommands, &ReportCommands::BtnPdfExportClick);
    connect(m_ui->BtnRtfExport, &QPushButton::clicked, m_reportCommands, &ReportCommands::BtnRtfExportClick);
    m_reportView =
        new ReportView(*m_ui, m_state, m_dialogs, *m_catalogue, m_reportCommands->reportRoot(), *this, this);
    connect(m_reportView, &ReportView::reportChanged, this, [this] { updateTitle(); });
    // 5. The export directory, one level.
    step([&] {
        if (!directoryExists(m_state.dirs.exports))
            QDir().mkdir(fsPath(m_state.dirs.exports));
    });
    // 6. The pros-and-cons grids.
    m_ui->ProfGridVorteil->setUpColumns();
    m_ui->ProfGridNachteil->setUpColumns();
    // 7. The catalogue root, one level.
    m_ui->Tree->expand(m_catalogue->indexOf(m_catalogue->topLevel(0)));
    // 8./9. Version and caption.
    step([&] { m_state.version = readProgramVersion(m_state.dirs); });
    m_baseTitle = QStringLiteral("Sanovell - Version ") + (m_state.version.isEmpty() ? kDefaultVersion : m_state.version);
    setWindowTitle(m_baseTitle);
    // 10. Plain or encoded data.
    step([&] { m_state.encodedData = dataDirectoryIsEncoded(m_state.dirs); });
    // 11. Administrator mode.
    step([&] { m_state.adminMode = administratorModeEnabled(m_state.dirs); });
    m_ui->BtnBBSRAdminSpeichern->setVisible(m_state.adminMode);
    m_ui->BtnISFPAdminSpeichern->setVisible(m_state.adminMode);
    // 12. The text-block table.
    step([&] { loadTextBlockTable(m_state, m_dialogs); });
    // 13. The text-block choice, for no measure yet.
    step([&] { m_preview->fillTextBlockChoice(); });
    // 14. Header row and column widths of the costs grid.
    setUpCostGrid();
    // 15.
    m_highlighted = QPersistentModelIndex();
    // 16. The window's size (as the user left it), then the print layout.
    m_ui->LblImageSource->setText(QString());
    restoreWindow();
    m_state.print.layout = 1;
    m_state.print.contentChoice = 0;
    // 17. Sample title-page data.
    m_state.title = defaultTitlePageData(m_state.dirs.program);
    // 20. Column choice of the print options.
    step([&] {
        if (columnChoiceMarkerPresent(m_state.dirs))
            m_state.print.columnChoiceEnabled = true;
    });
    // 21. Custom groups at the end of the catalogue, and taking in new ones.
    step([&] { loadCustomTexts(); });
    new CustomTextCommands(m_state, m_dialogs, *m_catalogue, *m_ui->Tree, *m_ui->TreeReport, *m_reportView,
                           this);
    // 18./19. The title-page data of the last run, or the report file named on
    //     the command line with its entries. Read after the custom groups, so
    //     that the report's own texts are found as well as its measures.
    m_reportFileCommands = new ReportFileCommands(
        {m_state, m_dialogs, *m_catalogue, m_reportCommands->reportRoot(), m_reportView->composer(), *m_settings},
        *this, this);
    connect(m_ui->BtnSave, &QPushButton::clicked, m_reportFileCommands, &ReportFileCommands::BtnSaveClick);
    connect(m_ui->BtnLoad, &QPushButton::clicked, m_reportFileCommands, &ReportFileCommands::BtnLoadClick);
    connect(m_reportFileCommands, &ReportFileCommands::filesChanged, this, [this] {
        fillRecentMenu();
        updateTitle();
    });
    step([&] { m_reportFileCommands->openStartupFile(context.firstArgument); });
}

void TFrmMain::setUpCostGrid()
{
    new CostGrid(*m_ui->SgTabelle, palette().button());
}

void TFrmMain::arrangePanels()
{
    Ui::TFrmMain &ui = *m_ui;
    layOver(ui.PanelAs, {ui.PanelAsCaption, ui.ImageAs});
    layOver(ui.PanelSm, {ui.PanelSmCaption, ui.ImageSm});
    layOver(ui.PnlRTF, {ui.PnlRTFCaption, ui.ImRTF});
    // The two pictures side by side with their captions below; a custom
    // text's picture takes the place of both.
    auto *pictures = new QGridLayout(ui.PnlPictures);
    pictures->setContentsMargins(0, 0, 0, 0);
    pictures->addWidget(ui.PanelAs, 0, 0);
    pictures->addWidget(ui.PanelSm, 0, 1);
    pictures->addWidget(ui.PnlRTF, 0, 0, 1, 2);
    pictures->addWidget(ui.LblAs, 1, 0);
    pictures->addWidget(ui.LblSm, 1, 1);
    pictures->addWidget(ui.LblVorschau, 1, 0, 1, 2);
    pictures->setRowStretch(0, 1);
    // The iSFP panel covers the BBSR panel; the report view covers the single view.
    layOver(ui.PnlTexts, {ui.Panel3, ui.pnliSFP});
    layOver(ui.PnlRightStack, {ui.PnlEinzel, ui.PnlBericht});
    ui.Splitter->setStretchFactor(0, 1);
    ui.Splitter->setStretchFactor(1, 1);
}

void TFrmMain::restoreWindow()
{
    resize(kOpeningSize);
    m_ui->Splitter->setSizes({497, 495});
    const QByteArray splitter = m_settings->splitterState();
    if (!splitter.isEmpty())
        m_ui->Splitter->restoreState(splitter);
    const QByteArray geometry = m_settings->windowGeometry();
    if (geometry.isEmpty() || !restoreGeometry(geometry))
        centreWhenShown(this);
    if (m_settings->windowMaximized())
        setWindowState(windowState() | Qt::WindowMaximized);
}

void TFrmMain::saveWindow()
{
    m_settings->saveWindow(saveGeometry(), m_ui->Splitter->saveState(), isMaximized());
}

void TFrmMain::setUpKeys()
{
    Ui::TFrmMain &ui = *m_ui;
    const auto key = [this](const QKeySequence &sequence, auto &&action) {
        auto *shortcut = new QShortcut(sequence, this);
        connect(shortcut, &QShortcut::activated, this, action);
    };
    key(QKeySequence(Qt::CTRL | Qt::Key_S), [this] { m_reportFileCommands->saveToCurrentFile(); });
    key(QKeySequence(Qt::CTRL | Qt::Key_O), [this] { m_reportFileCommands->BtnLoadClick(); });
    key(QKeySequence(Qt::CTRL | Qt::Key_P), [this] { m_ui->BtnPreview->click(); });
    key(QKeySequence(Qt::CTRL | Qt::Key_E), [this] { m_ui->BtnPdfExport->click(); });
    key(QKeySequence(Qt::CTRL | Qt::Key_F), [this] {
        m_ui->EdSearch->setFocus(Qt::ShortcutFocusReason);
        m_ui->EdSearch->selectAll();
    });
    // Text fields take back their own typing with Ctrl+Z; elsewhere it takes
    // back the last change to the report.
    key(QKeySequence(Qt::CTRL | Qt::Key_Z), [this] {
        if (m_reportView->isShown())
            guarded(m_dialogs, [&] { m_reportView->undo(); });
    });
    // Alt and the underlined letter press a button; the tooltips name the keys too.
    const std::pair<QPushButton *, char> mnemonics[] = {
        {ui.BtnSwitch, 'U'},  {ui.BtnDruckOptionen, 't'}, {ui.BtnSave, 'S'},   {ui.BtnLoad, 'L'},
        {ui.BtnPreview, 'V'}, {ui.BtnPdfExport, 'P'},     {ui.BtnRtfExport, 'W'}, {ui.BtnAdd, 'H'},
        {ui.BtnRemove, 'E'},  {ui.BtnUp, 'O'},            {ui.BitBtn4, 'N'},     {ui.BtnSFPSwitch, 'B'},
        {ui.BtnBerichtsOptionen, 'K'}};
    for (const auto &[button, letter] : mnemonics)
        setMnemonicLetter(button, QChar::fromLatin1(letter));

    // "Zuletzt verwendet": the report files used last, beside "Laden".
    m_recentButton = new QToolButton(ui.GroupBox1);
    m_recentButton->setText(QStringLiteral("▾"));
    m_recentButton->setPopupMode(QToolButton::InstantPopup);
    // The caption is the arrow; the style would draw its own beside it.
    m_recentButton->setStyleSheet(QStringLiteral("QToolButton::menu-indicator { image: none; width: 0px; }"));
    m_recentMenu = new QMenu(m_recentButton);
    m_recentButton->setMenu(m_recentMenu);
    ui.ReportsLayout->addWidget(m_recentButton);
    fillRecentMenu();
}

void TFrmMain::setUpToolTips()
{
    Ui::TFrmMain &ui = *m_ui;
    const std::pair<QWidget *, const char *> tips[] = {
        {ui.BtnSFPSwitch, "Zeigt die Beschreibungen der anderen Textbasis (iSFP oder BBSR) an (Alt+B)"},
        {ui.BtnSwitch, "Wechselt zwischen der Einzelansicht einer Maßnahme und der Zusammenstellung des Berichts (Alt+U)"},
        {ui.BtnDruckOptionen, "Inhalt, Layout und Schriftgröße des Drucks wählen (Alt+T)"},
        {ui.BtnSave, "Den Bericht in einer Berichtsdatei speichern (Alt+S; Strg+S speichert in die aktuelle Datei)"},
        {ui.BtnLoad, "Einen gespeicherten Bericht laden (Alt+L oder Strg+O)"},
        {ui.BtnPreview, "Druckvorschau der Maßnahme oder des Berichts; von dort aus drucken (Alt+V oder Strg+P)"},
        {ui.BtnPdfExport, "Die Maßnahme oder den Bericht als PDF-Datei speichern (Alt+P oder Strg+E)"},
        {ui.BtnRtfExport, "Die Maßnahme oder den Bericht als Word-Datei (RTF) speichern (Alt+W)"},
        {ui.BtnAdd, "Die im Katalog gewählte Maßnahme oder Gruppe zum Bericht hinzufügen (Alt+H, Doppelklick, "
                    "Eingabetaste oder in den Bericht ziehen)"},
        {ui.BtnRemove, "Den gewählten Eintrag aus dem Bericht entfernen (Alt+E oder Entf; Strg+Z nimmt es zurück)"},
        {ui.BtnUp, "Den gewählten Eintrag im Bericht nach oben schieben (Alt+O)"},
        {ui.BitBtn4, "Den gewählten Eintrag im Bericht nach unten schieben (Alt+N)"},
        {ui.BtnBerichtsOptionen, "Objekt, Auftraggeber, Ersteller und Bild der Titelseite eingeben (Alt+K)"},
        {ui.BtnLeft, "Zur ersten Seite der Kurzbeschreibung"},
        {ui.BtnRight, "Zur zweiten Seite (Zu beachten)"},
        {ui.BtnISFPSpeichern, "Ihre Änderungen an dieser Seite speichern"},
        {ui.BtnBBSRUserSpeichern, "Ihre Änderungen an der angezeigten Seite speichern"},
        {ui.BtnISFPReverseUserChanges, "Ihre Änderungen an dieser Maßnahme verwerfen; die ausgelieferten Texte gelten wieder"},
        {ui.BtnBBSRReverseUserChanges, "Ihre Änderungen an dieser Maßnahme verwerfen; die ausgelieferten Texte gelten wieder"},
        {ui.BtnISFPAdminSpeichern, "Die Änderung in die ausgelieferten Daten schreiben (Administrator)"},
        {ui.BtnBBSRAdminSpeichern, "Die Änderung in die ausgelieferten Daten schreiben (Administrator)"},
        {ui.EdSearch, "Maßnahmen nach Name oder Kennung finden (Strg+F); Esc leert das Feld"},
        {m_recentButton, "Zuletzt verwendete Berichtsdateien"}};
    for (const auto &[widget, tip] : tips)
        widget->setToolTip(QString::fromUtf8(tip));
}

void TFrmMain::fillRecentMenu()
{
    if (!m_recentMenu)
        return;
    m_recentMenu->clear();
    const QStringList files = m_settings->recentFiles();
    for (const QString &file : files) {
        QAction *action = m_recentMenu->addAction(QFileInfo(file).fileName());
        action->setToolTip(QDir::toNativeSeparators(file));
        connect(action, &QAction::triggered, this, [this, file] { m_reportFileCommands->loadRecentFile(file); });
    }
    m_recentButton->setEnabled(!files.isEmpty());
}

void TFrmMain::showLayoutLabel()
{
    // iSFP pages have one layout of their own; the column choice is BBSR's.
    m_ui->LblLayout->setText(m_state.activeTextBase == Isfp ? QStringLiteral("Einspaltig")
                                                            : m_state.print.layoutLabel);
}

QString TFrmMain::titleText() const
{
    QString title = m_baseTitle;
    if (m_reportFileCommands && !m_reportFileCommands->currentFile().isEmpty())
        title += QStringLiteral(" - ") + QFileInfo(m_reportFileCommands->currentFile()).fileName();
    const bool unsaved = (m_reportFileCommands && m_reportFileCommands->hasUnsavedReport()) ||
                         (m_editing && m_editing->hasUnsavedChanges());
    return unsaved ? title + QStringLiteral(" *") : title;
}

void TFrmMain::scheduleTitleUpdate()
{
    m_titleTimer->start();
}

void TFrmMain::updateTitle()
{
    guarded(m_dialogs, [&] { setWindowTitle(titleText()); });
}

void TFrmMain::loadCustomTexts()
{
    for (const CatalogueNode *group : appendCustomGroups(*m_catalogue, m_state, readCustomTextIndex(m_state, m_dialogs)))
        m_ui->Tree->expand(m_catalogue->indexOf(group));
}

CatalogueNode *TFrmMain::selectedNode() const
{
    return m_catalogue->nodeOf(m_ui->Tree->currentIndex());
}

void TFrmMain::selectNode(const CatalogueNode *node)
{
    const QModelIndex index = m_catalogue->indexOf(node);
    if (!index.isValid())
        return;
    m_ui->Tree->scrollTo(index); // opens the parents, as selecting a node does
    m_ui->Tree->setCurrentIndex(index);
}

int TFrmMain::highlightedNode() const
{
    return m_highlighted.isValid() ? m_catalogue->absoluteIndexOf(m_catalogue->nodeOf(m_highlighted)) : -1;
}

void TFrmMain::selectAbsoluteIndex(int absoluteIndex)
{
    selectNode(m_catalogue->nodeAt(absoluteIndex));
}

void TFrmMain::TreeChange(const QModelIndex &current)
{
    // The leaf selected last keeps its yellow background. Categories whose
    // measures the text base leaves out are still categories.
    const CatalogueNode *node = m_catalogue->nodeOf(current);
    if (node && !node->hasChildren())
        m_highlighted = current;
    m_ui->Tree->viewport()->update();
    m_preview->TreeChange(m_catalogue->nodeOf(current));
    updateTitle();
}

bool TFrmMain::leaveShownEntry(const QModelIndex &current, const QModelIndex &previous)
{
    if (m_keepingSelection)
        return false;
    // A category keeps what is shown; only a measure or custom text replaces it.
    if (!current.isValid() || m_catalogue->hasChildren(current) || confirmDiscardOrSave())
        return true;
    m_keepingSelection = true;
    m_ui->Tree->setCurrentIndex(previous);
    m_keepingSelection = false;
    return false;
}

bool TFrmMain::confirmDiscardOrSave()
{
    const bool goOn = m_editing->confirmDiscardOrSave();
    scheduleTitleUpdate();
    return goOn;
}

bool TFrmMain::confirmReportSaved()
{
    if (!m_reportFileCommands || !m_reportFileCommands->hasUnsavedReport())
        return true;
    switch (m_dialogs.askToSave(kSaveReportQuestion, QStringLiteral("Sind Sie sicher?"), true)) {
    case SaveAnswer::Save:
        // A cancelled or failed save keeps the window open: nothing is lost.
        return m_reportFileCommands->saveToCurrentFile();
    case SaveAnswer::Discard:
        return true;
    case SaveAnswer::Stay:
        break;
    }
    return false;
}

void TFrmMain::closeEvent(QCloseEvent *event)
{
    bool close = true;
    guarded(m_dialogs, [&] { close = confirmDiscardOrSave() && confirmReportSaved(); });
    if (!close) {
        event->ignore();
        return;
    }
    saveWindow();
    event->accept();
}

void TFrmMain::TreeDblClick()
{
    guarded(m_dialogs, [&] {
        if (m_reportView->isShown()) {
            m_reportView->BtnAddClick();
            return;
        }
        const QModelIndex current = m_ui->Tree->currentIndex();
        const CatalogueNode *node = m_catalogue->nodeOf(current);
        if (!node || node->hasChildren())
            return;
        m_reportCommands->generateSingleMeasure(OutputMode::Preview, measureIdOf(m_state, node->number), node->text);
    });
}

void TFrmMain::previewReportEntry(const TreeItem &entry)
{
    m_reportCommands->previewReportEntry(entry);
}

void TFrmMain::perspectiveSwitched(bool reportView)
{
    m_ui->LblTitleRightPanel->setText(reportView ? kTitleReport
                                                 : m_state.activeTextBase == Isfp ? kTitleIsfp : kTitleBbsr);
    // What lies behind the report view takes no focus and no clicks.
    m_ui->PnlEinzel->setVisible(!reportView);
    showLayoutLabel();
}

bool TFrmMain::reportViewShown() const
{
    return m_reportView->isShown();
}

QString TFrmMain::currentMeasureId() const
{
    return m_preview->currentMeasureId();
}

ReportRunOptions TFrmMain::reportRunOptions()
{
    Ui::TFrmMain &ui = *m_ui;
    ReportRunOptions options;
    options.titlePage = ui.CBTitle->isChecked();
    options.index = ui.CBIndex->isChecked();
    options.progressRange = [&ui](int maximum) {
        ui.ProgressBar->setMinimum(0);
        ui.ProgressBar->setMaximum(maximum);
    };
    options.progressValue = [&ui](int position) {
        ui.ProgressBar->setValue(position);
        ui.ProgressBar->repaint(); // the report is built without returning to the event loop
    };
    return options;
}

void TFrmMain::reportChanged()
{
    m_reportView->refreshReportView();
    showLayoutLabel();
}

void TFrmMain::enterReportView()
{
    // A report replaced as a whole is not taken back step by step.
    m_reportView->forgetUndo();
    if (!m_reportView->isShown())
        m_reportView->switchPerspective();
    updateTitle();
}

bool TFrmMain::dragFromCatalogue(QEvent *event)
{
    // In the report view a catalogue entry can be dragged into the report tree.
    if (!m_reportView->isShown())
        return false;
    auto *mouse = static_cast<QMouseEvent *>(event);
    if (event->type() == QEvent::MouseButtonPress && mouse->button() == Qt::LeftButton) {
        m_dragStart = mouse->position().toPoint();
        return false;
    }
    if (event->type() != QEvent::MouseMove || !(mouse->buttons() & Qt::LeftButton) ||
        (mouse->position().toPoint() - m_dragStart).manhattanLength() < QApplication::startDragDistance())
        return false;
    const QModelIndex index = m_ui->Tree->indexAt(m_dragStart);
    const CatalogueNode *node = m_catalogue->nodeOf(index);
    if (!node)
        return false;
    m_ui->Tree->setCurrentIndex(index);
    auto *data = new QMimeData;
    data->setData(QString::fromLatin1(ReportView::kCatalogueDragType),
                  QByteArray::number(m_catalogue->absoluteIndexOf(node)));
    data->setText(node->text);
    auto *drag = new QDrag(m_ui->Tree);
    drag->setMimeData(data);
    drag->exec(Qt::CopyAction);
    return true;
}

bool TFrmMain::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_treeViewport &&
        (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseMove))
        return dragFromCatalogue(event);
    if (watched == m_ui->Tree && event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        if (TreeKeyDown(key->key(), key->modifiers()))
            return true;
    }
    if (watched == m_search && event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_Escape) {
            m_ui->EdSearch->clear();
            return true;
        }
        // Down and Enter go on to the found measures.
        if (key->key() == Qt::Key_Down || key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            m_ui->Tree->setFocus(Qt::TabFocusReason);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

bool TFrmMain::TreeKeyDown(int key, Qt::KeyboardModifiers modifiers)
{
    // Enter in the report view adds the entry, as a double-click does.
    if ((key == Qt::Key_Return || key == Qt::Key_Enter) && modifiers == Qt::NoModifier && m_reportView->isShown()) {
        m_reportView->BtnAddClick();
        return true;
    }
    if (key != Qt::Key_F2 || !(modifiers & Qt::ControlModifier))
        return false;
    m_dialogs.information(QStringLiteral("BUILD: ") + QString::number(kBuildNumber), QStringLiteral("STRG+F2"));
    return true;
}

void TFrmMain::setCategoryShown(const QString &categoryText, const QString &mode)
{
    const bool offered = mode != QStringLiteral("HIDE");
    if (!offered) {
        // A selection inside the category moves to the first measure.
        for (const CatalogueNode *n = selectedNode(); n && n->parent && n->parent != m_catalogue->invisibleRoot();) {
            if (n->text == categoryText)
                selectAbsoluteIndex(catalogue::kFirstMeasureAbsoluteIndex);
            n = n->parent;
        }
        if (const CatalogueNode *category = m_catalogue->findByText(categoryText))
            m_ui->Tree->collapse(m_catalogue->indexOf(category));
    }
    setCategoryOffered(*m_catalogue, categoryText, offered);
}

void TFrmMain::switchTextBase()
{
    Ui::TFrmMain &ui = *m_ui;
    PrintOptions &print = m_state.print;
    if (m_state.activeTextBase == Isfp) {
        ui.pnliSFP->hide();
        setCaption(ui.BtnSFPSwitch, kToIsfp);
        ui.LblTitleRightPanel->setText(kTitleBbsr);
        m_state.activeTextBase = Bbsr;
        switchPrintOptionsToTextBase(print, true);
        for (const QString &category : isfpOnlyCategories())
            setCategoryShown(category, QStringLiteral("HIDE"));
        for (int number : isfpOnlyMeasureNumbers()) {
            const CatalogueNode *selected = selectedNode();
            if (selected && selected->number == number)
                selectAbsoluteIndex(catalogue::kFirstMeasureAbsoluteIndex);
        }
        removeIsfpOnlyMeasures(*m_catalogue);
        ui.LblTextSource->show();
        ui.LblImageSource->hide();
        ui.LblAs->setText(QStringLiteral("Ausgangssituation"));
        ui.LblSm->setText(QStringLiteral("Sanierungsmaßnahme"));
    } else {
        ui.pnliSFP->show();
        setCaption(ui.BtnSFPSwitch, kToBbsr);
        ui.LblTitleRightPanel->setText(kTitleIsfp);
        m_state.activeTextBase = Isfp;
        switchPrintOptionsToTextBase(print, false);
        for (const QString &category : isfpOnlyCategories())
            setCategoryShown(category, QStringLiteral("SHOW"));
        restoreIsfpOnlyMeasures(*m_catalogue);
        ui.LblTextSource->hide();
        ui.LblImageSource->show();
        ui.LblAs->setText(QStringLiteral("    Abbildung 1"));
        ui.LblSm->setText(QStringLiteral("        Abbildung 2"));
    }
}

void TFrmMain::BtnDruckOptionenClick()
{
    guarded(m_dialogs, [&] {
        if (runPrintOptions(this, m_state))
            showLayoutLabel();
    });
}

void TFrmMain::BtnBerichtsOptionenClick()
{
    guarded(m_dialogs, [&] { runTitlePageOptions(this, m_state, m_dialogs); });
}

bool TFrmMain::changeTextBase()
{
    if (!confirmDiscardOrSave())
        return false;
    switchTextBase();
    showLayoutLabel();
    // The report view keeps the right half; the iSFP panel waits behind it.
    if (m_reportView->isShown())
        m_ui->pnliSFP->hide();
    if (m_reportView->isShown())
        m_ui->LblTitleRightPanel->setText(kTitleReport);
    // The preview of the current measure is refilled for the new text base.
    m_preview->refillAfterTextBaseSwitch();
    // The search shows what matches in the catalogue of the new text base.
    m_filter->apply(m_ui->EdSearch->text());
    return true;
}

void TFrmMain::BtnSFPSwitchClick()
{
    guarded(m_dialogs, [&] { changeTextBase(); });
}
