/*
 * Stores a button's access letter in a dynamic property and rebuilds the button's text from a
 * plain caption each time setCaption runs. caption() strips the markers off again, so a caption
 * can be read, changed and written back without the "&" signs piling up.
 */
#include "forms/mnemonic.h"

#include <QAbstractButton>
#include <QVariant>

namespace {

const char kLetterProperty[] = "mnemonicLetter";

// Turns Qt button text back into readable text, e.g. "&Speichern && Schließen" gives "Speichern &
// Schließen"; a lone "&" at the very end is kept as it is.
QString plain(const QString &text)
{
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        // "&&" stands for one "&"; a single "&" only marks the next letter.
        if (text.at(i) == u'&' && i + 1 < text.size())
            ++i;
        out += text.at(i);
    }
    return out;
}

// Doubles every "&" of the caption first, then puts one "&" before the first match of the letter,
// e.g. caption "Speichern & Schließen" with letter 's' gives "&Speichern && Schließen"; a null or
// absent letter leaves no marker.
QString marked(const QString &caption, QChar letter)
{
    QString escaped = caption;
    escaped.replace(u'&', QStringLiteral("&&"));
    const qsizetype at = letter.isNull() ? -1 : escaped.indexOf(letter, 0, Qt::CaseInsensitive);
    if (at >= 0)
        escaped.insert(at, u'&');
    return escaped;
}

} // namespace

void setMnemonicLetter(QAbstractButton *button, QChar letter)
{
    // Read before the property changes, so the old letter's marker is stripped and the caption can
    // be marked again with the new letter.
    const QString shown = caption(button);
    button->setProperty(kLetterProperty, QVariant::fromValue(letter));
    setCaption(button, shown);
}

void setCaption(QAbstractButton *button, const QString &caption)
{
    const QChar letter = button->property(kLetterProperty).value<QChar>();
    button->setText(marked(caption, letter));
}

QString caption(const QAbstractButton *button)
{
    return plain(button->text());
}
