#pragma once

#include <QString>
#include <QStringList>

// The character substitution of encoded data directories: names and content
// are stored with every lower-case letter and digit moved a fixed distance
// along a cyclic 36-symbol alphabet. Every other character passes unchanged,
// so lengths and line breaks are kept and a text encoded as a whole can be
// decoded line by line.
QString encodeText(const QString &text);
QString decodeText(const QString &text);
void decodeLines(QStringList &lines);
