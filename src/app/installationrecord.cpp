#include "app/installationrecord.h"

#include <QDir>
#include <QRegularExpression>
#include <QSettings>

QString expandUserFolder(const QString &value)
{
    QString expanded = value;
    if (expanded == QLatin1String("~") || expanded.startsWith(QLatin1String("~/")) ||
        expanded.startsWith(QLatin1String("~\\")))
        expanded = QDir::homePath() + expanded.mid(1);

    static const QRegularExpression variable(QStringLiteral("%([A-Za-z_][A-Za-z0-9_()]*)%"));
    QString result;
    qsizetype last = 0;
    for (auto it = variable.globalMatch(expanded); it.hasNext();) {
        const auto match = it.next();
        result += QStringView(expanded).mid(last, match.capturedStart() - last);
        const QByteArray name = match.captured(1).toUtf8();
        result += qEnvironmentVariableIsSet(name.constData()) ? qEnvironmentVariable(name.constData())
                                                              : match.captured(0);
        last = match.capturedEnd();
    }
    result += QStringView(expanded).mid(last);
    return result;
}

QString SystemInstallationRegistry::value(const QString &name, bool wow64) const
{
#ifdef Q_OS_WIN
    // The values of the key itself. The organisation/application form of
    // QSettings would read the subkey "OrganizationDefaults" below it, where
    // no installer writes.
    QSettings settings(wow64 ? QStringLiteral("HKEY_LOCAL_MACHINE\\Software\\Wow6432Node\\Brixtal")
                             : QStringLiteral("HKEY_LOCAL_MACHINE\\Software\\Brixtal"),
                       QSettings::NativeFormat);
#else
    if (wow64)
        return {};
    QSettings settings(QSettings::SystemScope, QStringLiteral("Brixtal"));
#endif
    // A missing key or value reads as an empty text.
    return expandUserFolder(settings.value(name).toString());
}
