#pragma once

#include <QString>

// The answer to "save first?": Ja saves, Nein discards, and Abbrechen (or
// Escape, or the question's close box) keeps the user where they were.
enum class SaveAnswer { Save, Discard, Stay };

// What the user chose after an export was written.
enum class ExportFollowUp { Nothing, OpenFile, OpenFolder };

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

    // Whether to save unsaved work before it would be lost. Ja is the
    // default button; withCancel adds an "Abbrechen" button. Escape and the
    // close box always mean Stay. Without windows nothing is saved and
    // nothing discarded.
    virtual SaveAnswer askToSave(const QString &text, const QString &caption, bool withCancel)
    {
        (void)caption;
        (void)withCancel;
        information(text);
        return SaveAnswer::Stay;
    }
    // A written export: text names the file; the user may open it or its folder.
    virtual ExportFollowUp exportWritten(const QString &text)
    {
        information(text);
        return ExportFollowUp::Nothing;
    }
};
