/*
 * Reads a values file into lines of name, property and value, each split at its first "=", trimmed
 * on both sides, with the value unescaped. A dot in the name, after its first character, splits
 * off the property. Reading stops at the first line without a name before an "=", leaving ok false
 * and an error that names the file and line.
 */
#include "valuesfile.h"

#include <QFile>
#include <QFileInfo>

namespace {

// Only "\n" and "\\" are replaced. A backslash before any other character, or as the last
// character, stays as written, so "a\tb" comes back unchanged.
QString unescape(const QString &value)
{
    QString result;
    result.reserve(value.size());
    // The text between escapes is copied in one piece.
    qsizetype from = 0;
    for (qsizetype i = value.indexOf(u'\\'); i >= 0 && i + 1 < value.size(); i = value.indexOf(u'\\', i)) {
        const QChar next = value.at(i + 1);
        if (next != u'n' && next != u'\\') {
            // Steps onto the character after the backslash, so the next search starts beyond it.
            ++i;
            continue;
        }
        result += QStringView(value).mid(from, i - from);
        result += next == u'n' ? u'\n' : u'\\';
        i += 2;
        from = i;
    }
    result += QStringView(value).mid(from);
    return result;
}

} // namespace

ValuesFile readValuesFile(const QString &path)
{
    ValuesFile file;
    QFile input(path);
    if (!input.open(QIODevice::ReadOnly)) {
        file.error = QStringLiteral("Die Wertedatei \"%1\" kann nicht geöffnet werden.").arg(path);
        return file;
    }
    file.path = path;
    file.folder = QFileInfo(path).absolutePath();
    // Splitting at "\n" and chopping a trailing "\r" reads both LF and CRLF files.
    const QStringList lines = QString::fromUtf8(input.readAll()).split(u'\n');
    for (int i = 0; i < lines.size(); ++i) {
        QString line = lines.at(i);
        if (line.endsWith(u'\r'))
            line.chop(1);
        // Both tests use the trimmed line, so indented comments and blank lines are skipped too.
        if (line.trimmed().isEmpty() || line.trimmed().startsWith(u'#'))
            continue;
        const qsizetype equals = line.indexOf(u'=');
        // A line needs a name before its "=" (blanks alone are none).
        if (equals < 0 || line.left(equals).trimmed().isEmpty()) {
            file.error = QStringLiteral("%1, Zeile %2: \"Name = Wert\" erwartet.").arg(path).arg(i + 1);
            return file;
        }
        ValueLine value;
        value.name = line.left(equals).trimmed();
        value.value = unescape(line.mid(equals + 1).trimmed());
        // Line numbers are 1-based and count skipped lines, so messages point at the line as it
        // stands in the file.
        value.lineNumber = i + 1;
        const qsizetype dot = value.name.indexOf(u'.');
        // dot > 0 keeps a leading dot in the name. "Title.size" gives name "Title" and property
        // "size"; whether the property is known is left to the caller.
        if (dot > 0) {
            value.property = value.name.mid(dot + 1);
            value.name.truncate(dot);
        }
        file.lines.push_back(value);
    }
    file.ok = true;
    return file;
}
