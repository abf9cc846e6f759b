/*
 * Reads and writes the program's small text files. Every path goes through fsPath, and reads
 * refuse any file larger than kMaxTextFileBytes. readAnsiLines and readKeyFileLines share
 * readRegularFile and splitLines and differ only in how they decode the bytes; readTextFile builds
 * on readAnsiLines. Writes turn line ends into CR LF, choose Windows-1252 or marked UTF-8, and
 * replace the file atomically through the engine. The size check also supplies the German message
 * for a file that is too large.
 */
#include "app/textfiles.h"

#include "engine/ansi.h"
#include "engine/filekind.h"
#include "app/substitution.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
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
    // Opening the file is what proves it can be read; f closes when it goes out of scope.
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
    // The size is checked before opening, so an oversized file is never read at all.
    if (!QFileInfo(f.fileName()).isFile() || f.size() > kMaxTextFileBytes || !f.open(QIODevice::ReadOnly))
        return std::nullopt;
    // A file that grew since its size was asked is not read past the limit.
    QByteArray bytes = f.read(kMaxTextFileBytes + 1);
    // Reading one byte beyond the limit detects growth: kMaxTextFileBytes + 1 bytes read means too
    // large.
    if (bytes.size() > kMaxTextFileBytes)
        return std::nullopt;
    return bytes;
}

// Lines end at LF, CR LF or a CR alone (files of old Mac editors, and of
// programs that follow them). A CR left in front of a CR LF (as some
// writers produce) reads as a trailing blank.
QStringList splitLines(const QString &all)
{
    QStringList lines;
    const qsizetype size = all.size();
    qsizetype start = 0;
    while (start < size) {
        qsizetype end = start;
        while (end < size && all[end] != QLatin1Char('\n') && all[end] != QLatin1Char('\r'))
            ++end;
        // A last line without a line end still counts, while a trailing line end adds no empty
        // line: "a\n" gives just "a", and an empty text gives no lines.
        if (end == size) {
            lines.append(all.mid(start));
            break;
        }
        // crs counts consecutive CRs: in "a\r\r\nb", crs is 2, so the line becomes "a " and "b"
        // starts right after the LF.
        qsizetype crs = 0;
        while (end + crs < size && all[end + crs] == QLatin1Char('\r'))
            ++crs;
        if (end + crs < size && all[end + crs] == QLatin1Char('\n')) {
            // LF or CR LF, with any further CRs before it as blanks.
            lines.append(all.mid(start, end - start) + QString(qMax<qsizetype>(crs - 1, 0), QLatin1Char(' ')));
            start = end + crs + 1;
        } else {
            // Several CRs without an LF: only the first ends this line, and the next pass reads
            // each further CR as an empty line, so "a\r\rb" gives "a", "" and "b".
            lines.append(all.mid(start, end - start)); // a CR alone
            start = end + 1;
        }
    }
    return lines;
}

} // namespace

std::optional<QStringList> readAnsiLines(const QString &path)
{
    const std::optional<QByteArray> all = readRegularFile(path);
    if (!all)
        return std::nullopt;
    // Only the UTF-8 mark switches the encoding; every other file is read as Windows-1252.
    if (all->startsWith(kUtf8Mark))
        return splitLines(QString::fromUtf8(all->mid(kUtf8Mark.size())));
    return splitLines(ansi::decode(*all));
}

QString decodeKeyFileText(const QByteArray &bytes)
{
    if (bytes.startsWith(kUtf8Mark))
        return QString::fromUtf8(bytes.mid(kUtf8Mark.size()));
    // FF FE marks UTF-16 little-endian and FE FF big-endian; the two mark bytes are dropped before
    // decoding.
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
    // Text with no byte above 0x7F skips the UTF-8 attempt.
    if (multiByte) {
        QStringDecoder utf8(QStringConverter::Utf8, QStringDecoder::Flag::Stateless);
        const QString text = utf8.decode(bytes);
        // One invalid sequence anywhere makes the whole file fall back to Windows-1252.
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
        // Each line is decoded on its own; the substitution works character by character, so this
        // gives the same result as decoding the whole text.
        text += decode ? decodeText(line) : line;
        text += QLatin1Char(' ');
    }
    // One pass only: three blanks become two, so "a   b" gives "a  b".
    text.replace(QStringLiteral("  "), QStringLiteral(" "));
    text.replace(QLatin1Char('['), QLatin1Char('('));
    text.replace(QLatin1Char(']'), QLatin1Char(')'));
    return text;
}

namespace {

QString withCrLf(const QString &text)
{
    QString t = text;
    // CR LF is first folded to LF, so existing pairs do not become CR CR LF; a lone CR stays as it
    // is.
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
    // Windows-1252 is used only when it can hold every character; otherwise the UTF-8 mark lets
    // readAnsiLines recognise the file.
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
    // The appended CR LF gives the last line its line end, and withCrLf keeps that pair as it is.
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
    // Codes up to 32 cover the control characters and the blank, so "\t x\n" becomes "x".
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
    // An empty name has no characters to refuse and passes.
    return true;
}

QString textFileSizeProblem(const QString &path)
{
    const QFileInfo info(fsPath(path));
    // A missing file or one within the limit gives no message, so textFileProblem falls through to
    // engine::fileProblem.
    if (!info.isFile() || info.size() <= kMaxTextFileBytes)
        return {};
    const QLocale german(QLocale::German, QLocale::Germany);
    // Both sizes use German number formatting in traditional 1024-based units: the file's size
    // with one decimal, the limit with none.
    return QStringLiteral("ist mit %1 zu groß für eine Textdatei des Programms (höchstens %2) und wird nicht gelesen")
        .arg(german.formattedDataSize(info.size(), 1, QLocale::DataSizeTraditionalFormat),
             german.formattedDataSize(kMaxTextFileBytes, 0, QLocale::DataSizeTraditionalFormat));
}

QString textFileProblem(const QString &path)
{
    const QString tooLarge = textFileSizeProblem(path);
    return tooLarge.isEmpty() ? engine::fileProblem(fsPath(path), false) : tooLarge;
}

QString textFileOpenMessage(const QString &path, const QString &usual)
{
    const QString tooLarge = textFileSizeProblem(path);
    // The size message completes a sentence that begins with the shown path; any other failure
    // keeps the caller's usual text.
    return tooLarge.isEmpty() ? usual : QStringLiteral("Die Datei \"%1\" %2.").arg(shownPath(path), tooLarge);
}
