#pragma once

#include "app/userdialogs.h"

class QTextStream;

// The user as seen from a program without windows (command-line tools,
// benchmarks): messages and questions are written to a stream, every
// question is answered No and every file dialog is cancelled.
class StreamDialogs : public UserDialogs {
public:
    explicit StreamDialogs(QTextStream &out) : m_out(out) {}

    int messageCount() const { return m_messages; }

    void information(const QString &text, const QString &caption = {}) override;
    bool question(const QString &text, const QString &caption = {}) override;
    QString saveFileName(const QString &title, const QString &directory, const QString &fileName,
                         const QString &filter, const QString &defaultExtension) override;
    QString openFileName(const QString &title, const QString &directory, const QString &filter) override;

private:
    QTextStream &m_out;
    int m_messages = 0;
};
