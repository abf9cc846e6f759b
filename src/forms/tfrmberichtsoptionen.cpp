#include "forms/tfrmberichtsoptionen.h"

#include "app/textfiles.h"
#include "app/userdialogs.h"
#include "forms/formgeometry.h"
#include "ui_tfrmberichtsoptionen.h"

#include <QImage>
#include <QPixmap>

// A resource of a static library is only linked in when something names it.
// (The macro must stand outside any namespace.)
static void initFormResources()
{
    Q_INIT_RESOURCE(forms);
}

namespace {
// The limits of the edit fields only hold typing back: a longer value from a
// file is shown and kept whole, so the limit grows to fit it.
void setTextKeptWhole(QLineEdit *edit, const QString &text)
{
    if (text.size() > edit->maxLength())
        edit->setMaxLength(int(text.size()));
    edit->setText(text);
    edit->setCursorPosition(0); // show the beginning of a long text
}
} // namespace

TFrmBerichtsOptionen::TFrmBerichtsOptionen(const TitlePageData &data, const QString &samplePicture,
                                           UserDialogs &dialogs, QWidget *parent)
    : QDialog(parent), ui(std::make_unique<Ui::TFrmBerichtsOptionen>()), m_dialogs(dialogs),
      m_samplePicture(samplePicture)
{
    initFormResources();
    ui->setupUi(this);
    setFixedSize(size());
    ui->ImageObjekt->setPixmap(QPixmap::fromImage(placeholderPicture()));
    connect(ui->BtnAddPicture, &QPushButton::clicked, this, &TFrmBerichtsOptionen::BtnAddPictureClick);
    connect(ui->BtnRemovePicture, &QPushButton::clicked, this, &TFrmBerichtsOptionen::BtnRemovePictureClick);
    connect(ui->BtnApply, &QPushButton::clicked, this, &TFrmBerichtsOptionen::BtnApplyClick);
    connect(ui->BtnAbort, &QPushButton::clicked, this, &TFrmBerichtsOptionen::BtnAbortClick);

    const QList<QLineEdit *> fields = edits();
    for (int i = 0; i < fields.size(); ++i)
        setTextKeptWhole(fields[i], data[i]);
    m_titleValues = data;
    m_chosenPicturePath.clear();
    // A picture that cannot be shown leaves the placeholder; its path is kept.
    if (canOpenFile(data[TitlePageData::kPicturePath]))
        showPicture(data[TitlePageData::kPicturePath]);
    centreWhenShown(this);
}

TFrmBerichtsOptionen::~TFrmBerichtsOptionen() = default;

bool TFrmBerichtsOptionen::canOpenFile(const QString &path)
{
    return fileExists(path);
}

QImage TFrmBerichtsOptionen::placeholderPicture()
{
    initFormResources();
    return QImage(QStringLiteral(":/forms/placeholder.jpg"));
}

void TFrmBerichtsOptionen::BtnAddPictureClick()
{
    const QString path = m_dialogs.openFileName(QStringLiteral("Öffnen"), QString(), pictureFilter);
    if (path.isEmpty())
        return;
    if (!showPicture(path)) {
        tellPictureCannotBeLoaded(path);
        return;
    }
    m_chosenPicturePath = path;
}

void TFrmBerichtsOptionen::BtnRemovePictureClick()
{
    if (m_titleValues[TitlePageData::kPicturePath] == m_samplePicture)
        return;
    m_chosenPicturePath = m_samplePicture;
    if (!showPicture(m_chosenPicturePath))
        tellPictureCannotBeLoaded(m_chosenPicturePath);
}

void TFrmBerichtsOptionen::BtnApplyClick()
{
    const QList<QLineEdit *> fields = edits();
    TitlePageData entered = m_titleValues;
    for (int i = 0; i < fields.size(); ++i)
        entered[i] = singleLineValue(fields[i]->text()); // a pasted line break
    if (!m_chosenPicturePath.isEmpty())
        entered[TitlePageData::kPicturePath] = m_chosenPicturePath;
    m_titleValues = entered;
    accept();
}

void TFrmBerichtsOptionen::BtnAbortClick()
{
    reject();
}

bool TFrmBerichtsOptionen::showPicture(const QString &path)
{
    const QImage picture(fsPath(path));
    if (picture.isNull())
        return false;
    ui->ImageObjekt->setPixmap(QPixmap::fromImage(picture));
    return true;
}

void TFrmBerichtsOptionen::tellPictureCannotBeLoaded(const QString &path)
{
    m_dialogs.information(QStringLiteral("Das Bild \"%1\" kann nicht geladen werden. Bitte wählen Sie eine "
                                         "JPG-, BMP- oder PNG-Datei.")
                              .arg(shownPath(path)));
}

QList<QLineEdit *> TFrmBerichtsOptionen::edits() const
{
    return {ui->Ed0, ui->Ed1, ui->Ed2, ui->Ed3, ui->Ed4, ui->Ed5, ui->Ed6, ui->Ed7, ui->Ed8, ui->Ed9};
}
