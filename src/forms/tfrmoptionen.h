#pragma once

#include <QDialog>
#include <memory>

class RadioGroup;
namespace Ui {
class TFrmOptionen;
}

// The print-options dialog "Druckoptionen": content choice, layout (one or
// two columns) and font size. The font size can only be chosen with one
// column; in the iSFP text base only the font size can be chosen at all.
class TFrmOptionen : public QDialog {
    Q_OBJECT
public:
    // layout 0/1, contentChoice 0..3, fontSize in points, textBase a TextBase value.
    TFrmOptionen(int layout, int contentChoice, int fontSize, int textBase, QWidget *parent = nullptr);
    ~TFrmOptionen() override;

    // The reduced form when the column choice is not offered: two columns,
    // font group, hint and layout group hidden, only the content choice left.
    void reduceToContentChoice();

    int getLayout() const { return m_layout; }
    int getContentChoice() const { return m_contentChoice; }
    int getFontSize() const { return m_fontSize; }
    bool isAccepted() const { return m_accepted; }

    // Handlers of the controls, named as the form names them.
    void BtnWeiterClick();
    void BtnCancelClick();
    void RGLayoutClick();  // after every change of the layout selection
    void RGFontSizeExit(); // when the focus leaves the font-size group

private:
    void onFocusChanged(QWidget *old, QWidget *now);

    std::unique_ptr<Ui::TFrmOptionen> ui;
    RadioGroup *m_textConfig = nullptr;
    RadioGroup *m_layoutChoice = nullptr;
    RadioGroup *m_fontSizeChoice = nullptr;
    int m_layout = 0;
    int m_contentChoice = 0;
    int m_fontSize = 0;
    bool m_accepted = false;
};
