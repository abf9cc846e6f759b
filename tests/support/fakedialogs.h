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
    QString saveFileName(const QString &title, const QString &, const QString &fileName, const QString &,
                         const QString &) override
    {
        proposedNames << fileName;
        return nextFile(title);
    }
    QString openFileName(const QString &title, const QString &, const QString &) override
    {
        return nextFile(title);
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
