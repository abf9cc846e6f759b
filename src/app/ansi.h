#pragma once

#include <QByteArray>
#include <QString>

// Conversion between the program's on-disk text (Windows-1252) and QString.
// Our own table: it does not depend on ICU being present in the Qt build,
// and it is total - every byte has a character, so reading never fails.
namespace ansi {

QString decode(const QByteArray &bytes);

// Characters that Windows-1252 cannot hold become '?', as the system's
// own converter does; nothing is dropped, so lengths stay as they are.
QByteArray encode(const QString &text);

bool canEncode(const QString &text);

} // namespace ansi
