#pragma once

#include <QString>

class QAbstractButton;

// Underlined access letters on buttons, as other Windows programs have them:
// Alt and the letter press the button. A button is given its letter once;
// every caption it later shows gets the letter underlined (the first one in
// the caption, upper or lower case), the caption's words stay as they are.
void setMnemonicLetter(QAbstractButton *button, QChar letter);
void setCaption(QAbstractButton *button, const QString &caption);
// The caption as the user reads it, without the marker of the letter.
QString caption(const QAbstractButton *button);
