#pragma once

#include <QByteArray>
#include <QString>

// Conversion between Windows-1252 text (the program's files, RTF) and QString.
// Our own table: it does not depend on ICU being present in the Qt build,
// and it is total - every byte has a character, so reading never fails.
namespace ansi {

QString decode(const QByteArray &bytes);

// Characters that Windows-1252 cannot hold become '?', as the system's
// own converter does; nothing is dropped, so lengths stay as they are.
QByteArray encode(const QString &text);

bool canEncode(const QString &text);

// The byte of one character, -1 when Windows-1252 cannot hold it.
int byteOf(char16_t c);

} // namespace ansi
