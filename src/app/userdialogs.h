#pragma once

#include <QString>

// Everything the program says to or asks of the user goes through here:
// the windows use message boxes and file dialogs, tests a scripted fake,
// the command-line tool stderr. Texts are passed exactly as the user sees them.
class UserDialogs {
public:
    virtual ~UserDialogs() = default;

    // A plain message with an OK button; caption empty = the application title.
    virtual void information(const QString &text, const QString &caption = {}) = 0;
    // A Yes/No question; true for Yes.
    virtual bool question(const QString &text, const QString &caption = {}) = 0;
    // Save and open dialogs: the chosen path, empty when cancelled.
    // filter uses the "Name|*.ext|Name|*.ext" form of the program's filters.
    virtual QString saveFileName(const QString &title, const QString &directory,
                                 const QString &fileName, const QString &filter,
                                 const QString &defaultExtension) = 0;
    virtual QString openFileName(const QString &title, const QString &directory,
                                 const QString &filter) = 0;
};
