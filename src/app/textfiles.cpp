#include "app/textfiles.h"

#include "engine/ansi.h"
#include "app/substitution.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

bool fileExists(const QString &path)
{
    if (path.isEmpty())
        return false;
    QFileInfo info(fsPath(path));
    if (!info.isFile())
        return false;
    QFile f(info.filePath());
    return f.open(QIODevice::ReadOnly);
}

bool directoryExists(const QString &path)
{
    if (path.isEmpty())
        return false;
    QDir dir(fsPath(path));
    return dir.exists() && dir.isReadable();
}

std::optional<QStringList> readAnsiLines(const QString &path)
{
    if (path.isEmpty())
        return std::nullopt;
    QFile f(fsPath(path));
    if (!QFileInfo(f.fileName()).isFile() || !f.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray all = f.readAll();
    QStringList lines;
    qsizetype start = 0;
    while (start < all.size()) {
        qsizetype end = all.indexOf('\n', start);
        const bool last = end < 0;
        if (last)
            end = all.size();
        qsizetype stop = end;
        if (!last && stop > start && all[stop - 1] == '\r')
            --stop;
        QString line = ansi::decode(all.mid(start, stop - start));
        // A stray CR before the line end is a blank at the end of the line.
        while (line.endsWith(QLatin1Char('\r')))
            line.chop(1), line.append(QLatin1Char(' '));
        lines.append(line);
        start = end + 1;
    }
    return lines;
}

QString readTextFile(const QString &path, bool decode)
{
    const auto lines = readAnsiLines(path);
    if (!lines)
        return {};
    QString text;
    for (const QString &line : *lines) {
        text += decode ? decodeText(line) : line;
        text += QLatin1Char(' ');
    }
    text.replace(QStringLiteral("  "), QStringLiteral(" "));
    text.replace(QLatin1Char('['), QLatin1Char('('));
    text.replace(QLatin1Char(']'), QLatin1Char(')'));
    return text;
}

QByteArray toAnsiFileContent(const QString &text)
{
    QString t = text;
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    t.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    return ansi::encode(t);
}

WriteOutcome writeFileAtomically(const QString &path, const QByteArray &bytes)
{
    return engine::writeFileAtomically(fsPath(path), bytes, QStringLiteral("Folgende Datei"));
}

WriteOutcome writeTextFile(const QString &path, const QString &text)
{
    return writeFileAtomically(path, toAnsiFileContent(text + QStringLiteral("\r\n")));
}

QString savedMessage()
{
    return QStringLiteral("Datei erfolgreich gespeichert.");
}

QString outcomeMessage(const WriteOutcome &outcome)
{
    return outcome.ok ? savedMessage() : outcome.errorMessage;
}

QString trimControl(const QString &text)
{
    qsizetype b = 0, e = text.size();
    while (b < e && text[b].unicode() <= 32)
        ++b;
    while (e > b && text[e - 1].unicode() <= 32)
        --e;
    return text.mid(b, e - b);
}

bool isPlainFileName(const QString &name)
{
    if (name == QLatin1String(".") || name == QLatin1String(".."))
        return false;
    for (const QChar c : name)
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c == QLatin1Char(':') || c.unicode() == 0)
            return false;
    return true;
}
