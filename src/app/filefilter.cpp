/*
 * Turns the program's "|"-separated file filters into the form Qt's file dialogs take.
 */
#include "app/filefilter.h"

#include <QStringList>

QString toQtFileFilter(const QString &filter)
{
    if (filter.isEmpty())
        return {};
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList entries;
    // E.g. "Bilder|*.jpg;*.png|Alle" gives "Bilder (*.jpg *.png);;Alle (*)", since "Alle" has no
    // pattern part.
    for (qsizetype i = 0; i < parts.size(); i += 2) {
        QString patterns = i + 1 < parts.size() ? parts[i + 1].trimmed() : QString();
        if (patterns.isEmpty())
            patterns = QStringLiteral("*");
        patterns.replace(QLatin1Char(';'), QLatin1Char(' '));
        entries << parts[i] + QStringLiteral(" (") + patterns.simplified() + QLatin1Char(')');
    }
    return entries.join(QStringLiteral(";;"));
}
