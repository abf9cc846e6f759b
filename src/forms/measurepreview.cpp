/*
 * Fills the main window's preview from the catalogue selection: a measure gets its pictures,
 * source line, text-block choice and, in the active text base, its iSFP page or its BBSR grids and
 * memos, while a custom text greys the text-block controls and shows its own picture instead. The
 * shown measure id and section caption are kept here for MeasureEditing to read, and
 * bbsrContentShown tells it when the BBSR controls were refilled. TreeChange is the entry for a
 * new selection, CbVorschauChange for a new section choice and refillAfterTextBaseSwitch for a
 * text-base switch.
 */
#include "forms/measurepreview.h"

#include "app/appstate.h"
#include "app/configuration.h"
#include "app/textfiles.h"
#include "catalogue/cataloguetree.h"
#include "catalogue/measurefolder.h"
#include "catalogue/measureindex.h"
#include "catalogue/previewpictures.h"
#include "catalogue/sections.h"
#include "catalogue/textblockreader.h"
#include "forms/previewfill.h"
#include "ui_tfrmmain.h"

namespace {

const QString kNoPreview = QStringLiteral("Keine Vorschau verfügbar");

// The system's scroll-bar colour marks the text-block controls as unused
// while a custom text is shown.
const QColor kScrollBarColour(200, 200, 200);

// Both Base and Button are set so that edit fields and the combo box's button turn grey alike.
void setBackground(QWidget &widget, const QColor &colour)
{
    QPalette p = widget.palette();
    p.setColor(QPalette::Base, colour);
    p.setColor(QPalette::Button, colour);
    widget.setPalette(p);
}

void setNormalBackground(QWidget &widget)
{
    // An empty palette lets the widget resolve its colours again as it did before setBackground.
    widget.setPalette(QPalette());
}

bool isIsfpCaption(const QString &caption)
{
    // The three iSFP captions, SoGehtEs included, are read in report form into MemoiSFP instead of
    // the section memo.
    return caption == QLatin1String("Kurzbeschreibung") || caption == QLatin1String("SoGehtEs") ||
           caption == QLatin1String("ZuBeachten");
}

} // namespace

MeasurePreview::MeasurePreview(Ui::TFrmMain &ui, AppState &state, UserDialogs &dialogs, QObject *parent)
    : QObject(parent), m_ui(ui), m_state(state), m_dialogs(dialogs)
{
}

QString MeasurePreview::currentMeasureKey() const
{
    return m_state.measureKey(m_currentMeasureId);
}

void MeasurePreview::repaintTree()
{
    m_ui.Tree->viewport()->update();
}

void MeasurePreview::TreeChange(const CatalogueNode *node)
{
    // A null node is ignored and the tree is not repainted.
    if (!node)
        return;
    const QString measureId = measureIdOf(m_state, node->number);
    // Only leaves switch the layout: a leaf without a measure id is a custom text. A node with
    // children but with a measure id is still shown as that measure below; a group without one
    // only repaints the tree.
    if (!node->hasChildren()) {
        if (measureId.isEmpty())
            showCustomTextPreview(node->text);
        else
            showMeasurePreview();
    }
    if (!measureId.isEmpty())
        showMeasure(*node, measureId);
    repaintTree();
}

void MeasurePreview::showMeasure(const CatalogueNode &node, const QString &measureId)
{
    Ui::TFrmMain &ui = m_ui;
    // The id is set first because fillTextBlockChoice and showTextBlock read it through
    // currentMeasureKey.
    m_currentMeasureId = measureId;
    fillTextBlockChoice();
    ui.EdChoice->setText(node.text);
    ui.EdID->setText(measureId);

    const QString key = currentMeasureKey();
    // An existing user folder enables both reset buttons and disables both administrator saves,
    // and the reverse.
    const bool userChanges = directoryExists(userFolderOf(m_state, key));
    ui.BtnISFPReverseUserChanges->setEnabled(userChanges);
    ui.BtnBBSRReverseUserChanges->setEnabled(userChanges);
    ui.BtnISFPAdminSpeichern->setEnabled(!userChanges);
    ui.BtnBBSRAdminSpeichern->setEnabled(!userChanges);

    if (m_state.activeTextBase == Isfp) {
        // Selecting a measure always starts the iSFP text on page 1.
        m_state.isfpPage = 1;
        ui.LblSFP->setText(QStringLiteral("Kurzbeschreibung (1/2)"));
        showTextBlock(QStringLiteral("Kurzbeschreibung"));
        ui.BtnLeft->setEnabled(false);
        ui.BtnRight->setEnabled(true);
    }
    ui.MemoiSFP->setEnabled(true);
    ui.LblSFP->show();
    ui.BtnISFPSpeichern->setEnabled(true);

    showPreviewImages(key);
    showTextSource();
    // The BBSR controls are filled only while that base is active; in the other base they are left
    // as they were.
    if (m_state.activeTextBase == Bbsr)
        showBbsrContent(key);
    repaintTree();
    chooseTabByConstructionList();
}

void MeasurePreview::showBbsrContent(const QString &key)
{
    showProsCons(*m_ui.ProfGridVorteil, *m_ui.ProfGridNachteil, m_state, key, m_dialogs);
    showConstructionList(*m_ui.MemoKonstruktion, m_state, key);
    showCostTable(*m_ui.SgTabelle, m_state, key);
    if (m_ui.CbVorschau->count() > 0) {
        // The first section is chosen and shown; with an empty choice the section memo keeps its
        // text.
        m_ui.CbVorschau->setCurrentIndex(0);
        showTextBlock(m_ui.CbVorschau->currentText());
    }
    // Sent last, so listeners see grids and memos already filled.
    emit bbsrContentShown();
}

void MeasurePreview::chooseTabByConstructionList()
{
    // Even an empty document has one block, so only two or more lines count as layers and select
    // the construction tab.
    const bool hasLayers = m_ui.MemoKonstruktion->document()->blockCount() >= 2;
    m_ui.PCPreview->setCurrentWidget(hasLayers ? m_ui.TabAufbau : m_ui.TabTextbloecke);
}

void MeasurePreview::showMeasurePreview()
{
    Ui::TFrmMain &ui = m_ui;
    setNormalBackground(*ui.CbVorschau);
    setNormalBackground(*ui.MemoKonstruktion);
    ui.Panel3->setEnabled(true);
    ui.ImageAs->show();
    ui.ImageSm->show();
    ui.PnlRTF->hide();
    ui.LblAs->show();
    ui.LblSm->show();
    ui.LblVorschau->hide();
}

void MeasurePreview::showCustomTextPreview(const QString &nodeText)
{
    Ui::TFrmMain &ui = m_ui;
    m_currentMeasureId.clear();
    ui.EdID->clear();

    setBackground(*ui.CbVorschau, kScrollBarColour);
    ui.CbVorschau->clear();
    setBackground(*ui.MemoKonstruktion, kScrollBarColour);
    ui.Panel3->setEnabled(false);

    ui.ImageAs->hide();
    ui.ImageSm->hide();
    // In the place of both picture panels, above them.
    ui.PnlRTF->show();
    ui.PnlRTF->raise();
    ui.LblAs->hide();
    ui.LblSm->hide();
    ui.LblVorschau->show();

    ui.PCPreview->setCurrentWidget(ui.TabAufbau);
    ui.MemoKonstruktion->clear();
    ui.MemoiSFP->clear();
    ui.MemoiSFP->setEnabled(false);
    ui.BtnLeft->setEnabled(false);
    ui.BtnRight->setEnabled(false);
    ui.LblSFP->hide();
    ui.BtnISFPSpeichern->setEnabled(false);

    // A name missing from the map gives an empty file base name, hence no picture.
    const QString picture = customTextPicturePath(m_state, m_state.customTexts.value(nodeText));
    // A missing file or one showPicture cannot show leaves the picture label empty.
    if (!fileExists(picture) || !showPicture(*ui.ImRTF, picture))
        ui.ImRTF->clear();
}

void MeasurePreview::fillTextBlockChoice()
{
    m_ui.CbVorschau->clear();
    m_ui.CbVorschau->addItems(sectionsFor(m_state.textBlocks, m_currentMeasureId));
}

void MeasurePreview::showTextBlock(const QString &caption)
{
    // Clearing first means a caption without a file leaves the memo empty and no section recorded.
    m_ui.mVorschau->clear();
    m_shownSection.clear();
    const QString path = textBlockPath(m_state, currentMeasureKey(), caption);
    if (!path.isEmpty()) {
        // Other captions go into mVorschau in preview form and become the shown section; iSFP
        // captions replace MemoiSFP in report form and leave mVorschau empty.
        if (!isIsfpCaption(caption)) {
            m_shownSection = caption;
            setMemoText(*m_ui.mVorschau, readTextBlock(m_state, path, TextBlockForm::Preview, m_dialogs));
        } else {
            m_ui.MemoiSFP->clear();
            setMemoText(*m_ui.MemoiSFP, readTextBlock(m_state, path, TextBlockForm::Report, m_dialogs));
        }
    }
    m_ui.mVorschau->moveCursor(QTextCursor::Start);
}

void MeasurePreview::showPreviewImages(const QString &key)
{
    const PreviewPictures pictures = preparePreviewPictures(m_state, key);
    // The path members are references into pictures, which outlives the loop.
    const struct {
        const QString &path;
        QLabel *image;
        QLabel *caption;
    } panels[] = {{pictures.first, m_ui.ImageAs, m_ui.PanelAsCaption},
                  {pictures.second, m_ui.ImageSm, m_ui.PanelSmCaption}};
    for (const auto &panel : panels) {
        bool shown = false;
        // A failed or missing picture clears the image and sets the caption to the no-preview
        // text; a shown one leaves its caption as it is.
        if (fileExists(panel.path)) {
            shown = showPicture(*panel.image, panel.path);
        }
        if (!shown) {
            panel.image->clear();
            panel.caption->setText(kNoPreview);
        }
    }
}

void MeasurePreview::showTextSource()
{
    m_ui.LblImageSource->setText(readTextSource(m_state, currentMeasureKey()));
}

void MeasurePreview::CbVorschauChange()
{
    // An empty EdID means a custom text is shown, and a change of the choice is ignored.
    if (!m_ui.EdID->text().isEmpty())
        showTextBlock(m_ui.CbVorschau->currentText());
}

void MeasurePreview::refillAfterTextBaseSwitch()
{
    // Nothing is refilled while a custom text is shown.
    if (m_currentMeasureId.isEmpty())
        return;
    const QString key = currentMeasureKey();
    if (m_state.activeTextBase == Bbsr) {
        showBbsrContent(key);
        chooseTabByConstructionList();
    } else if (m_state.isfpPage == 1) {
        showTextBlock(QStringLiteral("Kurzbeschreibung"));
        m_ui.BtnRight->setEnabled(true);
    } else {
        showTextBlock(QStringLiteral("ZuBeachten"));
        m_ui.BtnLeft->setEnabled(true);
        m_ui.BtnRight->setEnabled(true);
    }
    showPreviewImages(key);
}
