#pragma once

#include "app/userdialogs.h"

#include <QStringList>
#include <deque>

// Records everything said to the user and answers from a script.
class FakeDialogs : public UserDialogs {
public:
    QStringList messages;        // information texts, in order
    QStringList captions;        // their captions
    QStringList questions;       // question texts, in order
    std::deque<bool> answers;    // next answers to questions (default: no)
    std::deque<QString> fileNames; // next answers to file dialogs (default: cancel)
    QStringList fileDialogTitles;
    QStringList proposedNames;   // the file names save dialogs proposed
    QStringList fileDialogFolders; // the folders file dialogs started in
    QStringList fileFilters;     // the filters file dialogs offered
    // askToSave is a question too: its text goes to questions, and it takes
    // the next of saveAnswers, else the next of answers (yes = Save, no =
    // Discard), else Discard, as a question is answered no.
    std::deque<SaveAnswer> saveAnswers;
    QStringList exportNotes;     // texts of exportWritten, in order
    std::deque<ExportFollowUp> followUps; // next answers to exportWritten (default: nothing)

    void information(const QString &text, const QString &caption = {}) override
    {
        messages << text;
        captions << caption;
    }
    bool question(const QString &text, const QString & = {}) override
    {
        questions << text;
        if (answers.empty())
            return false;
        const bool a = answers.front();
        answers.pop_front();
        return a;
    }
    QString saveFileName(const QString &title, const QString &folder, const QString &fileName, const QString &filter,
                         const QString &) override
    {
        proposedNames << fileName;
        fileDialogFolders << folder;
        fileFilters << filter;
        return nextFile(title);
    }
    QString openFileName(const QString &title, const QString &folder, const QString &filter) override
    {
        fileDialogFolders << folder;
        fileFilters << filter;
        return nextFile(title);
    }

    SaveAnswer askToSave(const QString &text, const QString &, bool) override
    {
        if (!saveAnswers.empty()) {
            questions << text;
            const SaveAnswer a = saveAnswers.front();
            saveAnswers.pop_front();
            return a;
        }
        return question(text) ? SaveAnswer::Save : SaveAnswer::Discard;
    }
    ExportFollowUp exportWritten(const QString &text) override
    {
        exportNotes << text;
        if (followUps.empty())
            return ExportFollowUp::Nothing;
        const ExportFollowUp a = followUps.front();
        followUps.pop_front();
        return a;
    }

private:
    QString nextFile(const QString &title)
    {
        fileDialogTitles << title;
        if (fileNames.empty())
            return {};
        const QString f = fileNames.front();
        fileNames.pop_front();
        return f;
    }
};
