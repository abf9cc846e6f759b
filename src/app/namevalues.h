#pragma once

#include <QString>
#include <QStringList>
#include <optional>

// Key files hold "name=value" lines. A name is the text before the first
// equals sign and is looked up without regard to letter case; the first
// matching line wins. Section headers and other lines are simply never
// matched, so they may stand anywhere.

// The value of the first line named name, or the empty text when none is.
QString nameValue(const QStringList &lines, const QString &name);
// The same, or nullopt when no line is named name.
std::optional<QString> findNameValue(const QStringList &lines, const QString &name);
