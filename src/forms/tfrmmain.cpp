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
#include "forms/cataloguehighlight.h"
#include "forms/costgrid.h"
#include "forms/customtextcommands.h"
#include "forms/formgeometry.h"
#include "forms/handlerguard.h"
#include "forms/measureediting.h"
#include "forms/measurepreview.h"
#include "forms/reportcommands.h"
#include "forms/reportfilecommands.h"
#include "forms/reportoptionscommands.h"
#include "forms/reportview.h"
#include "ui_tfrmmain.h"

#include <QCloseEvent>
#include <QDir>
#include <QHeaderView>
#include <QKeyEvent>

namespace {

const QString kToBbsr = QStringLiteral("Wechsel zu den BBSR-Beschreibungen");
const QString kToIsfp = QStringLiteral("Wechsel zu den iSFP-Beschreibungen");
const QString kTitleIsfp = QStringLiteral("Vorschau der gewählten iSFP-Modernisierungsempfehlung:");
const QString kTitleBbsr = QStringLiteral("Vorschau der gewählten BBSR-Modernisierungsempfehlung:");
constexpr int kBuildNumber = 40000;
const QString kDefaultVersion = QStringLiteral("4.0.0");

} // namespace

TFrmMain::TFrmMain(AppState &state, UserDialogs &dialogs, const StartupContext &context, QWidget *parent)
    : QWidget(parent), m_state(state), m_dialogs(dialogs), m_ui(std::make_unique<Ui::TFrmMain>())
{
    m_ui->setupUi(this);
    m_catalogue = new CatalogueTree(this);
    m_ui->Tree->setModel(m_catalogue);
    m_ui->Tree->setItemDelegate(new CatalogueHighlightDelegate(*m_catalogue, m_highlighted, m_ui->Tree));
    m_ui->Tree->installEventFilter(this);
    m_ui->Tree->setFocus();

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

    FormCreate(context);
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
    m_reportCommands = new ReportCommands(*this);
    connect(m_ui->BtnPreview, &QPushButton::clicked, m_reportCommands, &ReportCommands::BtnPreviewClick);
    connect(m_ui->BtnPdfExport, &QPushButton::clicked, m_reportCommands, &ReportCommands::BtnPdfExportClick);
    connect(m_ui->BtnRtfExport, &QPushButton::clicked, m_reportCommands, &ReportCommands::BtnRtfExportClick);
    m_reportView = new ReportView(*this);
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
    setWindowTitle(QStringLiteral("Sanovell - Version ") + (m_state.version.isEmpty() ? kDefaultVersion : m_state.version));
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
    // 16. Window geometry, then the print layout.
    fixWindowGeometry();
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
    m_reportFileCommands = new ReportFileCommands(*this);
    step([&] { m_reportFileCommands->openStartupFile(context.firstArgument); });
}

void TFrmMain::setUpCostGrid()
{
    new CostGrid(*m_ui->SgTabelle, palette().button());
}

void TFrmMain::fixWindowGeometry()
{
    // Not resizable; the report view and the iSFP panel share the right half.
    m_ui->PnlBericht->move(504, m_ui->PnlBericht->y());
    m_ui->pnliSFP->move(504, m_ui->pnliSFP->y());
    m_ui->pnliSFP->raise();
    m_ui->LblImageSource->setText(QString());
    setFixedSize(992, 617);
    setWindowFlags((windowFlags() & ~Qt::WindowMaximizeButtonHint) | Qt::WindowMinimizeButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    centreWhenShown(this);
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
    return m_editing->confirmDiscardOrSave();
}

void TFrmMain::closeEvent(QCloseEvent *event)
{
    bool close = true;
    guarded(m_dialogs, [&] { close = confirmDiscardOrSave(); });
    if (close)
        event->accept();
    else
        event->ignore();
}

void TFrmMain::TreeDblClick()
{
    guarded(m_dialogs, [&] {
        const QModelIndex current = m_ui->Tree->currentIndex();
        const CatalogueNode *node = m_catalogue->nodeOf(current);
        if (!node || node->hasChildren())
            return;
        m_reportCommands->generateSingleMeasure(OutputMode::Preview, measureIdOf(m_state, node->number), node->text);
    });
}

bool TFrmMain::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_ui->Tree && event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        if (TreeKeyDown(key->key(), key->modifiers()))
            return true;
    }
    return QWidget::eventFilter(watched, event);
}

bool TFrmMain::TreeKeyDown(int key, Qt::KeyboardModifiers modifiers)
{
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
    if (ui.BtnSFPSwitch->text() == kToBbsr) {
        ui.pnliSFP->hide();
        ui.BtnSFPSwitch->setText(kToIsfp);
        ui.LblTitleRightPanel->setText(kTitleBbsr);
        m_state.activeTextBase = Bbsr;
        switchPrintOptionsToTextBase(print, true);
        ui.LblLayout->setText(print.layoutLabel);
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
        ui.BtnSFPSwitch->setText(kToBbsr);
        ui.LblTitleRightPanel->setText(kTitleIsfp);
        m_state.activeTextBase = Isfp;
        switchPrintOptionsToTextBase(print, false);
        ui.LblLayout->setText(print.layoutLabel);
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
            m_ui->LblLayout->setText(m_state.print.layoutLabel);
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
    // The preview of the current measure is refilled for the new text base.
    m_preview->refillAfterTextBaseSwitch();
    return true;
}

void TFrmMain::BtnSFPSwitchClick()
{
    guarded(m_dialogs, [&] { changeTextBase(); });
}
