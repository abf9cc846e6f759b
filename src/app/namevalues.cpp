/*
 * Looks up "name=value" lines by name.
 */
#include "app/namevalues.h"

QString nameValue(const QStringList &lines, const QString &name)
{
    return findNameValue(lines, name).value_or(QString());
}

std::optional<QString> findNameValue(const QStringList &lines, const QString &name)
{
    for (const QString &line : lines) {
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        if (eq < 0)
            continue;
        // Blanks count: in "Name =x" the name is "Name ", which does not match "Name".
        if (QStringView(line).left(eq).compare(name, Qt::CaseInsensitive) == 0)
            return line.mid(eq + 1);
    }
    return std::nullopt;
}
