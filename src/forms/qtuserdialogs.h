/*
 * Declares QtUserDialogs, the Qt implementation of the UserDialogs interface, together with the
 * filter conversion it uses. The dialogs are parented to one widget, which can be set after
 * construction.
 */
#pragma once

#include "app/userdialogs.h"

class QWidget;

// Message boxes and file dialogs of the windows.
class QtUserDialogs : public UserDialogs {
public:
    explicit QtUserDialogs(QWidget *parent = nullptr) : m_parent(parent) {}
    // The pointer is not owned and is never deleted here; later dialogs open over the new parent.
    void setParent(QWidget *parent) { m_parent = parent; }

    void information(const QString &text, const QString &caption = {}) override;
    bool question(const QString &text, const QString &caption = {}) override;
    QString saveFileName(const QString &title, const QString &directory, const QString &fileName,
                         const QString &filter, const QString &defaultExtension) override;
    QString openFileName(const QString &title, const QString &directory, const QString &filter) override;
    SaveAnswer askToSave(const QString &text, const QString &caption, bool withCancel) override;
    ExportFollowUp exportWritten(const QString &text) override;

private:
    // With null the message boxes and file dialogs open without an owner window.
    QWidget *m_parent = nullptr;
};

// "JPG-Dateien|*.jpg|BMP-Dateien|*.bmp" -> "JPG-Dateien (*.jpg);;BMP-Dateien (*.bmp)"
QString toQtFileFilter(const QString &filter);
