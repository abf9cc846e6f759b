/*
 * Maps stored paths onto the host file system: on Windows paths pass unchanged and file names
 * ignore case, while elsewhere backslashes become slashes and case counts.
 */
#include "app/pathconventions.h"

#include "engine/shownpath.h"

#ifdef Q_OS_WIN

QString fsPath(const QString &path)
{
    return path;
}

Qt::CaseSensitivity fileNameCase()
{
    return Qt::CaseInsensitive;
}

#else

QString fsPath(const QString &path)
{
    QString p = path;
    p.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return p;
}

Qt::CaseSensitivity fileNameCase()
{
    return Qt::CaseSensitive;
}

#endif

QString shownPath(const QString &path)
{
    return engine::shownPath(fsPath(path));
}
