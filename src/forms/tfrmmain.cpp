#include "forms/tfrmmain.h"

#include "app/configuration.h"
#include "app/directories.h"
#include "app/textfiles.h"
#include "app/userdialogs.h"
#include "app/userdirectory.h"
#include "catalogue/cataloguetree.h"
#include "catalogue/measureindex.h"
#include "forms/cataloguehighlight.h"
#include "forms/handlerguard.h"
#include "forms/reportcommands.h"
#include "forms/measurepreview.h"
#include "forms/reportoptionscommands.h"
#include "report/titledefaults.h"
#include "ui_tfrmmain.h"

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

// The iSFP-only measures and where switching back to iSFP puts them.
struct IsfpOnlyMeasure {
    int anchor;
    const char *text;
    int number;
};
constexpr IsfpOnlyMeasure kIsfpOnlyMeasures[] = {
    {901, "Dämmputz", 74},
    {902, "Dämmputz", 75},
    {903, "Biegsame Dämmung", 76},
};
const QStringList kIsfpOnlyCategories = {QStringLiteral("Fenster/Tür"), QStringLiteral("Gebäudetechnik")};

} // namespace

TFrmMain::TFrmMain(AppState &state, UserDialogs &dialogs, const StartupContext &context, QWidget *parent)
    : QWidget(parent), m_state(state), m_dialogs(dialogs), m_ui(std::make_unique<Ui::TFrmMain>()),
      m_programFolder(context.programFolder)
{
    m_ui->setupUi(this);
    m_catalogue = new CatalogueTree(this);
    m_ui->Tree->setModel(m_catalogue);
    m_ui->Tree->setItemDelegate(new CatalogueHighlightDelegate(*m_catalogue, m_highlightedNode, m_ui->Tree));
    m_ui->Tree->installEventFilter(this);
    m_ui->Tree->setFocus();

    connect(m_ui->Tree->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex &current) { guarded(m_dialogs, [&] { TreeChange(current); }); });
    connect(m_ui->Tree, &QAbstractItemView::doubleClicked, this, [this] { TreeDblClick(); });
    connect(m_ui->BtnSFPSwitch, &QPushButton::clicked, this, [this] { BtnSFPSwitchClick(); });
    m_preview = new MeasurePreview(*m_ui, m_state, m_dialogs, this);
    connect(m_ui->CbVorschau, &QComboBox::activated, this,
            [this] { guarded(m_dialogs, [&] { m_preview->CbVorschauChange(); }); });
    connect(m_ui->BtnDruckOptionen, &QPushButton::clicked, this, [this] { BtnDruckOptionenClick(); });
    connect(m_ui->BtnBerichtsOptionen, &QPushButton::clicked, this, [this] { BtnBerichtsOptionenClick(); });

    FormCreate(context);
}

TFrmMain::~TFrmMain() = default;

void TFrmMain::FormCreate(const StartupContext &context)
{
    // 1. The five directories.
    m_state.dirs = resolveInstallationPaths(context.programFolder, context.workingDir, *context.registry);
    // An installed program gives each user writable folders of their own on the first start.
    for (const QString &problem : prepareUserDirectories(m_state.dirs))
        m_dialogs.information(problem);
    // 2. The report engine speaks German on its own; there is no resource file to load.
    // 3./4. The report component with its access object, and the report tree root.
    m_reportCommands = new ReportCommands(*this);
    connect(m_ui->BtnPreview, &QPushButton::clicked, m_reportCommands, &ReportCommands::BtnPreviewClick);
    connect(m_ui->BtnPdfExport, &QPushButton::clicked, m_reportCommands, &ReportCommands::BtnPdfExportClick);
    connect(m_ui->BtnRtfExport, &QPushButton::clicked, m_reportCommands, &ReportCommands::BtnRtfExportClick);
    // 5. The export directory, one level.
    if (!directoryExists(m_state.dirs.exports))
        QDir().mkdir(fsPath(m_state.dirs.exports));
    // 6. The pros-and-cons grids.
    m_ui->ProfGridVorteil->setUpColumns();
    m_ui->ProfGridNachteil->setUpColumns();
    // 7. The catalogue root, one level.
    m_ui->Tree->expand(m_catalogue->indexOf(m_catalogue->topLevel(0)));
    // 8./9. Version and caption.
    m_state.version = readProgramVersion(m_state.dirs);
    setWindowTitle(QStringLiteral("Sanovell - Version ") + (m_state.version.isEmpty() ? kDefaultVersion : m_state.version));
    // 10. Plain or encoded data.
    m_state.encodedData = dataDirectoryIsEncoded(m_state.dirs);
    // 11. Administrator mode.
    m_state.adminMode = administratorModeEnabled(m_state.dirs);
    m_ui->BtnBBSRAdminSpeichern->setVisible(m_state.adminMode);
    m_ui->BtnISFPAdminSpeichern->setVisible(m_state.adminMode);
    // 12. The text-block table.
    loadTextBlockTable(m_state, m_dialogs);
    // 13. The text-block choice, for no measure yet.
    m_preview->fillTextBlockChoice();
    // 14. Header row and column widths of the costs grid.
    setUpCostGrid();
    // 15.
    m_highlightedNode = -1;
    // 16. Window geometry, then the print layout.
    fixWindowGeometry();
    m_state.print.layout = 1;
    m_state.print.contentChoice = 0;
    // 17. Sample title-page data.
    m_state.title = defaultTitlePageData(m_state.dirs.program);
    // 18. Without a report file on the command line, the title-page data of the
    //     last run come back from "rpOptions.txt". A report file named there (with
    //     its entries, step 19) is read by the report file reader when it is attached.
    if (context.firstArgument.isEmpty()) {
        if (const auto lines = readAnsiLines(titleDefaultsPath(m_state.dirs.user)))
            m_state.title = titleValuesFromLines(*lines);
    }
    // 20. Column choice of the print options.
    if (columnChoiceMarkerPresent(m_state.dirs))
        m_state.print.columnChoiceEnabled = true;
    // 21. Custom groups at the end of the catalogue.
    loadCustomTexts();
}

void TFrmMain::setUpCostGrid()
{
    QTableWidget *grid = m_ui->SgTabelle;
    grid->setColumnCount(5);
    grid->setRowCount(9);
    grid->horizontalHeader()->hide();
    grid->verticalHeader()->hide();
    const char *header[] = {"Baukosen", "Von", "€ / Einheit", "Bis", "Einheit"};
    const int widths[] = {215, 50, 65, 50, 40};
    for (int c = 0; c < 5; ++c) {
        auto *item = new QTableWidgetItem(QString::fromUtf8(header[c]));
        item->setBackground(palette().button());
        grid->setItem(0, c, item);
        grid->setColumnWidth(c, widths[c]);
    }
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
}

void TFrmMain::loadCustomTexts()
{
    const QList<CustomGroup> groups = readCustomTextIndex(m_state);
    for (const CustomGroup &group : groups) {
        m_state.customGroupTitles << group.title;
        CatalogueNode *node = m_catalogue->appendChild(nullptr, group.title, 0);
        addCustomGroupEntries(node, group.entries);
    }
}

void TFrmMain::addCustomGroupEntries(CatalogueNode *groupNode, const QList<CustomTextEntry> &entries)
{
    for (const CustomTextEntry &e : entries) {
        m_state.customTexts.insert(e.displayName, e.fileBaseName);
        m_catalogue->appendChild(groupNode, e.displayName, 0);
    }
    m_ui->Tree->expand(m_catalogue->indexOf(groupNode));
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

void TFrmMain::selectAbsoluteIndex(int absoluteIndex)
{
    selectNode(m_catalogue->nodeAt(absoluteIndex));
}

void TFrmMain::TreeChange(const QModelIndex &current)
{
    // The leaf selected last keeps its yellow background.
    if (current.isValid() && !m_catalogue->hasChildren(current))
        m_highlightedNode = m_catalogue->absoluteIndexOf(m_catalogue->nodeOf(current));
    m_ui->Tree->viewport()->update();
    m_preview->TreeChange(m_catalogue->nodeOf(current));
}

void TFrmMain::TreeDblClick()
{
    guarded(m_dialogs, [&] {
        const QModelIndex current = m_ui->Tree->currentIndex();
        const CatalogueNode *node = m_catalogue->nodeOf(current);
        if (!node || m_catalogue->hasChildren(current))
            return;
        m_reportCommands->generateSingleMeasure(PreviewOutput, measureIdOf(m_state, node->number), node->text);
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
    }
    CatalogueNode *category = m_catalogue->findByText(categoryText);
    if (!category)
        return;
    if (!offered)
        m_ui->Tree->collapse(m_catalogue->indexOf(category));
    m_catalogue->setChildrenOffered(category, offered);
}

void TFrmMain::removeMeasureNode(int measureNumber)
{
    m_catalogue->removeNode(m_catalogue->findByNumber(measureNumber));
}

void TFrmMain::addMeasureNode(int anchorNumber, const QString &text, int measureNumber)
{
    if (CatalogueNode *anchor = m_catalogue->findByNumber(anchorNumber))
        m_catalogue->appendChild(anchor, text, measureNumber);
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
        print.fontSize = print.fontSizeBbsr;
        print.layout = print.layoutBbsr;
        applyLayout(print, print.layout);
        ui.LblLayout->setText(print.layoutLabel);
        for (const QString &category : kIsfpOnlyCategories)
            setCategoryShown(category, QStringLiteral("HIDE"));
        for (const auto &m : kIsfpOnlyMeasures) {
            const CatalogueNode *selected = selectedNode();
            if (selected && selected->number == m.number)
                selectAbsoluteIndex(catalogue::kFirstMeasureAbsoluteIndex);
        }
        for (const auto &m : kIsfpOnlyMeasures)
            removeMeasureNode(m.number);
        ui.LblTextSource->show();
        ui.LblImageSource->hide();
        ui.LblAs->setText(QStringLiteral("Ausgangssituation"));
        ui.LblSm->setText(QStringLiteral("Sanierungsmaßnahme"));
    } else {
        ui.pnliSFP->show();
        ui.BtnSFPSwitch->setText(kToBbsr);
        ui.LblTitleRightPanel->setText(kTitleIsfp);
        m_state.activeTextBase = Isfp;
        print.fontSize = print.fontSizeIsfp;
        applyLayout(print, 0);
        ui.LblLayout->setText(print.layoutLabel);
        for (const QString &category : kIsfpOnlyCategories)
            setCategoryShown(category, QStringLiteral("SHOW"));
        for (const auto &m : kIsfpOnlyMeasures)
            addMeasureNode(m.anchor, QString::fromUtf8(m.text), m.number);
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
    guarded(m_dialogs, [&] { runTitlePageOptions(this, m_state, m_dialogs, m_programFolder); });
}

void TFrmMain::BtnSFPSwitchClick()
{
    guarded(m_dialogs, [&] {
        switchTextBase();
        // The preview of the current measure is refilled for the new text base.
        m_preview->refillAfterTextBaseSwitch();
    });
}
