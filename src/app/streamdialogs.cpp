/*
 * Answers dialogs without a user: messages and questions go to the stream, only information raises
 * messageCount, and both file dialogs return an empty path, which callers read as cancelled.
 */
#include "app/streamdialogs.h"

#include <QTextStream>

void StreamDialogs::information(const QString &text, const QString &)
{
    ++m_messages;
    m_out << text << Qt::endl;
}

bool StreamDialogs::question(const QString &text, const QString &)
{
    // The log records the No that is returned.
    m_out << text << " - Nein" << Qt::endl;
    return false;
}

QString StreamDialogs::saveFileName(const QString &, const QString &, const QString &, const QString &,
                                    const QString &)
{
    return {};
}

QString StreamDialogs::openFileName(const QString &, const QString &, const QString &)
{
    return {};
}
