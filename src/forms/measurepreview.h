#pragma once

#include <QObject>
#include <QString>

namespace Ui {
class TFrmMain;
}
struct AppState;
struct CatalogueNode;
class UserDialogs;

// The right half of the main window in the single view: the preview of the
// selected measure (pictures, iSFP text, and in the BBSR text base the
// text-block choice, construction list, pros and cons, costs) or of a custom
// text (its picture). Reads everything from disk on every call.
class MeasurePreview : public QObject {
    Q_OBJECT
public:
    MeasurePreview(Ui::TFrmMain &ui, AppState &state, UserDialogs &dialogs, QObject *parent = nullptr);

    // ID of the measure shown, empty when none or when a custom text is shown.
    const QString &currentMeasureId() const { return m_currentMeasureId; }
    QString currentMeasureKey() const;

    // The selection moved to node (after the tree was repainted): shows its
    // measure or custom text; a node with children keeps what is shown.
    void TreeChange(const CatalogueNode *node);
    // The user chose an entry of the text-block choice.
    void CbVorschauChange();
    // The text base was switched: refills the preview of the current measure.
    void refillAfterTextBaseSwitch();

    void showMeasurePreview();
    void showCustomTextPreview(const QString &nodeText);
    void fillTextBlockChoice();
    void showTextBlock(const QString &caption);
    void showPreviewImages(const QString &key);
    void showTextSource();
    // The BBSR pages from the measure's files: pros and cons, construction
    // list, costs, and the first text block of the choice.
    void showBbsrContent(const QString &key);
    // The caption of the text block the section memo (mVorschau) shows;
    // empty when it shows none.
    const QString &shownSection() const { return m_shownSection; }

signals:
    // The pros-and-cons and costs grids were filled from disk.
    void bbsrContentShown();

private:
    void showMeasure(const CatalogueNode &node, const QString &measureId);
    void chooseTabByConstructionList();
    void repaintTree();

    Ui::TFrmMain &m_ui;
    AppState &m_state;
    UserDialogs &m_dialogs;
    QString m_currentMeasureId;
    QString m_shownSection;
};
