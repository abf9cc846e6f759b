#include "app/textfiles.h"

#include "engine/ansi.h"
#include "app/substitution.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <algorithm>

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

namespace {

// No Windows-1252 text starts with these bytes ("ï»¿"); a file that does is UTF-8.
const QByteArray kUtf8Mark = QByteArrayLiteral("\xEF\xBB\xBF");

std::optional<QByteArray> readRegularFile(const QString &path)
{
    if (path.isEmpty())
        return std::nullopt;
    QFile f(fsPath(path));
    if (!QFileInfo(f.fileName()).isFile() || !f.open(QIODevice::ReadOnly))
        return std::nullopt;
    return f.readAll();
}

// Lines at LF; the CR of a CR LF goes with it, a CR left in front of it
// (as some writers produce) reads as a trailing blank.
QStringList splitLines(const QString &all)
{
    QStringList lines;
    qsizetype start = 0;
    while (start < all.size()) {
        qsizetype end = all.indexOf(QLatin1Char('\n'), start);
        const bool last = end < 0;
        if (last)
            end = all.size();
        qsizetype stop = end;
        if (!last && stop > start && all[stop - 1] == QLatin1Char('\r'))
            --stop;
        QString line = all.mid(start, stop - start);
        while (line.endsWith(QLatin1Char('\r')))
            line.chop(1), line.append(QLatin1Char(' '));
        lines.append(line);
        start = end + 1;
    }
    return lines;
}

} // namespace

std::optional<QStringList> readAnsiLines(const QString &path)
{
    const std::optional<QByteArray> all = readRegularFile(path);
    if (!all)
        return std::nullopt;
    if (all->startsWith(kUtf8Mark))
        return splitLines(QString::fromUtf8(all->mid(kUtf8Mark.size())));
    return splitLines(ansi::decode(*all));
}

QString decodeKeyFileText(const QByteArray &bytes)
{
    if (bytes.startsWith(kUtf8Mark))
        return QString::fromUtf8(bytes.mid(kUtf8Mark.size()));
    for (const auto encoding : {QStringConverter::Utf16LE, QStringConverter::Utf16BE}) {
        const QByteArray bom = encoding == QStringConverter::Utf16LE ? QByteArray("\xFF\xFE", 2) : QByteArray("\xFE\xFF", 2);
        if (bytes.startsWith(bom)) {
            QStringDecoder decoder(encoding, QStringDecoder::Flag::Stateless);
            return decoder.decode(QByteArrayView(bytes).sliced(2));
        }
    }
    // Without a mark: bytes that are valid UTF-8 and hold multi-byte
    // sequences are UTF-8. Windows-1252 German text is never both ("Ã¤"
    // would be its reading of "ä").
    const bool multiByte = std::any_of(bytes.begin(), bytes.end(), [](char c) { return (uchar(c) & 0x80) != 0; });
    if (multiByte) {
        QStringDecoder utf8(QStringConverter::Utf8, QStringDecoder::Flag::Stateless);
        const QString text = utf8.decode(bytes);
        if (!utf8.hasError())
            return text;
    }
    return ansi::decode(bytes);
}

std::optional<QStringList> readKeyFileLines(const QString &path)
{
    const std::optional<QByteArray> all = readRegularFile(path);
    if (!all)
        return std::nullopt;
    return splitLines(decodeKeyFileText(*all));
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

namespace {

QString withCrLf(const QString &text)
{
    QString t = text;
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    t.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    return t;
}

} // namespace

QByteArray toAnsiFileContent(const QString &text)
{
    return ansi::encode(withCrLf(text));
}

QByteArray toTextFileContent(const QString &text)
{
    const QString t = withCrLf(text);
    if (ansi::canEncode(t))
        return ansi::encode(t);
    return kUtf8Mark + t.toUtf8();
}

WriteOutcome writeFileAtomically(const QString &path, const QByteArray &bytes)
{
    return engine::writeFileAtomically(fsPath(path), bytes, QStringLiteral("Folgende Datei"));
}

WriteOutcome writeTextFile(const QString &path, const QString &text)
{
    return writeFileAtomically(path, toTextFileContent(text + QStringLiteral("\r\n")));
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
