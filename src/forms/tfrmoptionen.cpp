#include "forms/tfrmoptionen.h"

#include "app/appstate.h"
#include "forms/formgeometry.h"
#include "forms/radiogroup.h"
#include "ui_tfrmoptionen.h"

#include <QApplication>
#include <array>

namespace {
// The items of the font-size group, in points.
constexpr std::array<int, 3> kFontSizes = {8, 10, 12};
constexpr int kOneColumn = 0;
constexpr int kTwoColumns = 1;
constexpr int kTwoColumnFontSize = 8; // two columns print in 8 points only
// How far the buttons move up and the window shrinks when the hint line goes.
constexpr int kHintLineHeight = 22;
constexpr int kReducedWidth = 460;

int fontSizeItem(int fontSize)
{
    for (size_t i = 0; i < kFontSizes.size(); ++i)
        if (kFontSizes[i] == fontSize)
            return int(i);
    return -1;
}
} // namespace

TFrmOptionen::TFrmOptionen(int layout, int contentChoice, int fontSize, int textBase, QWidget *parent)
    : QDialog(parent), ui(std::make_unique<Ui::TFrmOptionen>())
{
    ui->setupUi(this);
    setFixedSize(size());
    m_textConfig = new RadioGroup(ui->RGTextConfig, {ui->RGTextConfigItem0, ui->RGTextConfigItem1,
                                                     ui->RGTextConfigItem2, ui->RGTextConfigItem3});
    m_layoutChoice = new RadioGroup(ui->RGLayout, {ui->RGLayoutItem0, ui->RGLayoutItem1});
    m_fontSizeChoice =
        new RadioGroup(ui->RGFontSize, {ui->RGFontSizeItem0, ui->RGFontSizeItem1, ui->RGFontSizeItem2});

    // The layout handler runs for every change of the selection, also for
    // the ones made below while the dialog is set up.
    connect(m_layoutChoice, &RadioGroup::selectionChanged, this, &TFrmOptionen::RGLayoutClick);
    connect(qApp, &QApplication::focusChanged, this, &TFrmOptionen::onFocusChanged);
    connect(ui->BtnWeiter, &QPushButton::clicked, this, &TFrmOptionen::BtnWeiterClick);
    connect(ui->BtnCancel, &QPushButton::clicked, this, &TFrmOptionen::BtnCancelClick);

    m_layout = layout;
    m_layoutChoice->setItemIndex(layout);
    if (layout == kTwoColumns)
        ui->RGFontSize->setEnabled(false);
    m_contentChoice = contentChoice;
    m_textConfig->setItemIndex(contentChoice);
    m_accepted = false;
    if (const int item = fontSizeItem(fontSize); item >= 0)
        m_fontSizeChoice->setItemIndex(item);
    m_fontSize = fontSize;
    if (textBase == Isfp) {
        // iSFP pages have one column; only their font size is a choice.
        m_layoutChoice->setItemIndex(kOneColumn);
        ui->RGLayout->setEnabled(false);
        ui->RGFontSize->setEnabled(true);
        ui->RGTextConfig->setEnabled(false);
    } else {
        ui->RGLayout->setEnabled(true);
        ui->RGTextConfig->setEnabled(true);
    }
    centreWhenShown(this);
}

TFrmOptionen::~TFrmOptionen() = default;

void TFrmOptionen::reduceToContentChoice()
{
    m_layoutChoice->setItemIndex(kTwoColumns);
    m_fontSizeChoice->setItemIndex(fontSizeItem(kTwoColumnFontSize));
    const QList<QWidget *> columnControls = {ui->RGLayout, ui->RGFontSize, ui->LblHinweis, ui->LblHeader};
    for (QWidget *w : columnControls)
        w->hide();
    for (QWidget *button : {ui->BtnWeiter, ui->BtnCancel})
        button->move(button->x(), button->y() - kHintLineHeight);
    setFixedSize(kReducedWidth, height() - kHintLineHeight);
    centreOnScreen(this);
}

void TFrmOptionen::BtnWeiterClick()
{
    // Accepting by Enter leaves the focus in the font-size group until the
    // window closes; the group counts as left now, before the values are taken.
    if (m_fontSizeChoice->contains(focusWidget()))
        RGFontSizeExit();
    m_accepted = true;
    if (m_layoutChoice->itemIndex() >= 0)
        m_layout = m_layoutChoice->itemIndex();
    if (m_textConfig->itemIndex() >= 0)
        m_contentChoice = m_textConfig->itemIndex();
    accept();
}

void TFrmOptionen::BtnCancelClick()
{
    reject();
}

void TFrmOptionen::RGLayoutClick()
{
    if (m_layoutChoice->itemIndex() == kTwoColumns) {
        ui->RGFontSize->setEnabled(false);
        m_fontSizeChoice->setItemIndex(fontSizeItem(kTwoColumnFontSize));
        m_fontSize = kTwoColumnFontSize;
    } else {
        ui->RGFontSize->setEnabled(true);
    }
}

void TFrmOptionen::RGFontSizeExit()
{
    const int item = m_fontSizeChoice->itemIndex();
    if (item >= 0)
        m_fontSize = kFontSizes[size_t(item)];
}

void TFrmOptionen::onFocusChanged(QWidget *old, QWidget *now)
{
    if (m_fontSizeChoice->contains(old) && !m_fontSizeChoice->contains(now))
        RGFontSizeExit();
}
