/*
 * Qt's message boxes and file dialogs behind the UserDialogs interface, all parented to m_parent,
 * turning the user's choice into the program's answer types or a file name. An empty caption
 * becomes "Brixtal". toQtFileFilter turns the pipe-separated filter strings into Qt's form for
 * both file dialogs.
 */
#include "forms/qtuserdialogs.h"

#include "app/textfiles.h"

#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>

namespace {
QString captionOr(const QString &caption)
{
    return caption.isEmpty() ? QStringLiteral("Brixtal") : caption;
}
} // namespace

void QtUserDialogs::information(const QString &text, const QString &caption)
{
    QMessageBox::information(m_parent, captionOr(caption), text, QMessageBox::Ok);
}

bool QtUserDialogs::question(const QString &text, const QString &caption)
{
    // No is the default, so Enter alone does not confirm; any answer but Yes gives false.
    return QMessageBox::question(m_parent, captionOr(caption), text, QMessageBox::Yes | QMessageBox::No,
                                 QMessageBox::No) == QMessageBox::Yes;
}

SaveAnswer QtUserDialogs::askToSave(const QString &text, const QString &caption, bool withCancel)
{
    QMessageBox box(QMessageBox::Question, captionOr(caption), text, QMessageBox::NoButton, m_parent);
    // German labels with "&" access letters: Alt+J saves, Alt+N discards.
    QPushButton *yes = box.addButton(QStringLiteral("&Ja"), QMessageBox::YesRole);
    QPushButton *no = box.addButton(QStringLiteral("&Nein"), QMessageBox::NoRole);
    // Escape and the close box press this button; without "Abbrechen" it is
    // there but hidden, so that neither of them can discard the work.
    QPushButton *stay = box.addButton(QStringLiteral("Abbrechen"), QMessageBox::RejectRole);
    stay->setVisible(withCancel);
    box.setDefaultButton(yes);
    box.setEscapeButton(stay);
    box.exec();
    // Abbrechen, Escape and the close box all press the escape button, so any outcome but Ja or
    // Nein is Stay.
    if (box.clickedButton() == yes)
        return SaveAnswer::Save;
    if (box.clickedButton() == no)
        return SaveAnswer::Discard;
    return SaveAnswer::Stay;
}

ExportFollowUp QtUserDialogs::exportWritten(const QString &text)
{
    // Öffnen is the default, so Enter opens the file; Escape presses OK, which means nothing more
    // is done.
    QMessageBox box(QMessageBox::Information, captionOr({}), text, QMessageBox::NoButton, m_parent);
    QPushButton *open = box.addButton(QStringLiteral("Ö&ffnen"), QMessageBox::AcceptRole);
    QPushButton *folder = box.addButton(QStringLiteral("&Ordner öffnen"), QMessageBox::ActionRole);
    QPushButton *ok = box.addButton(QMessageBox::Ok);
    box.setDefaultButton(open);
    box.setEscapeButton(ok);
    box.exec();
    if (box.clickedButton() == open)
        return ExportFollowUp::OpenFile;
    if (box.clickedButton() == folder)
        return ExportFollowUp::OpenFolder;
    return ExportFollowUp::Nothing;
}

QString QtUserDialogs::saveFileName(const QString &title, const QString &directory, const QString &fileName,
                                    const QString &filter, const QString &defaultExtension)
{
    // The start folder goes through fsPath and the filter through toQtFileFilter, as in
    // openFileName.
    QFileDialog dialog(m_parent, title, fsPath(directory), toQtFileFilter(filter));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(defaultExtension);
    // A name typed without extension takes the one of the file type chosen.
    QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog, [&dialog](const QString &chosen) {
        // E.g. "PDF-Dateien (*.pdf)": the text after "*." is "pdf)", cut at ")" and at the first
        // space gives "pdf"; "(*.jpg *.bmp)" gives "jpg". A filter without "*." keeps the earlier
        // suffix.
        const qsizetype star = chosen.indexOf(QStringLiteral("*."));
        if (star >= 0)
            dialog.setDefaultSuffix(chosen.mid(star + 2).section(QLatin1Char(')'), 0, 0).section(QLatin1Char(' '), 0, 0));
    });
    // The program asks its own overwrite question where it needs one.
    dialog.setOption(QFileDialog::DontConfirmOverwrite, true);
    if (!fileName.isEmpty())
        dialog.selectFile(fileName);
    // A cancelled dialog, or one that selected no file, gives an empty string.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}

QString QtUserDialogs::openFileName(const QString &title, const QString &directory, const QString &filter)
{
    // Empty string when the user cancels.
    return QFileDialog::getOpenFileName(m_parent, title, fsPath(directory), toQtFileFilter(filter));
}

QString toQtFileFilter(const QString &filter)
{
    // Parts go in pairs of caption and patterns, and an unpaired last part is dropped; e.g.
    // "Bilder|*.jpg;*.bmp" gives "Bilder (*.jpg *.bmp)". An empty filter gives an empty string.
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList out;
    for (int i = 0; i + 1 < parts.size(); i += 2)
        out << QStringLiteral("%1 (%2)").arg(parts[i], QString(parts[i + 1]).replace(QLatin1Char(';'), QLatin1Char(' ')));
    return out.join(QStringLiteral(";;"));
}
