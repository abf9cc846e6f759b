#pragma once

#include "app/titlepagedata.h"

#include <QDialog>
#include <QString>
#include <memory>

class QImage;
class QLineEdit;
class UserDialogs;
namespace Ui {
class TFrmBerichtsOptionen;
}

// The title-page dialog "Berichtsoptionen": the ten texts of the title page
// and its picture. "Übernehmen" takes the edited values, "Abbrechen" keeps
// the ones the dialog was opened with.
class TFrmBerichtsOptionen : public QDialog {
    Q_OBJECT
public:
    // "Bild hinzufügen" offers these files.
    static inline const QString pictureFilter =
        QStringLiteral("JPG-Dateien|*.jpg|BMP-Dateien|*.bmp|PNG-Dateien|*.png");

    // data: the title-page data to edit. samplePicture: the installation's
    // sample picture, which "Bild entfernen" goes back to (in an installed
    // copy the program file lies elsewhere than the delivered pictures).
    // dialogs: file dialog and messages.
    TFrmBerichtsOptionen(const TitlePageData &data, const QString &samplePicture, UserDialogs &dialogs,
                         QWidget *parent = nullptr);
    ~TFrmBerichtsOptionen() override;

    const TitlePageData &getTitleValues() const { return m_titleValues; }
    // The file can be opened for reading.
    static bool canOpenFile(const QString &path);
    // The picture shown when the title-page picture cannot be opened.
    static QImage placeholderPicture();

    // Handlers of the buttons, named as the form names them.
    void BtnAddPictureClick();
    void BtnRemovePictureClick();
    void BtnApplyClick();
    void BtnAbortClick();

private:
    bool showPicture(const QString &path);
    void tellPictureCannotBeLoaded(const QString &path);
    QList<QLineEdit *> edits() const;

    std::unique_ptr<Ui::TFrmBerichtsOptionen> ui;
    UserDialogs &m_dialogs;
    QString m_samplePicture;
    TitlePageData m_titleValues;
    QString m_chosenPicturePath; // chosen since the dialog opened
};
