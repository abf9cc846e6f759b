#include "engine/legacycodepage.h"

#ifdef Q_OS_WIN
#include <qt_windows.h>
#else
#include <QStringDecoder>
#include <map>
#endif

namespace engine {

namespace {

struct CodePage {
    int number;
    int windowsNumber; // the Windows code page that holds the same characters
    const char *icuName;
};

// The Mac code pages, as old Mac word processors and mail programs write
// them; the East Asian ones are read with their Windows relatives.
constexpr CodePage kCodePages[] = {
    {437, 437, "IBM437"},
    {850, 850, "IBM850"},
    {852, 852, "IBM852"},
    {866, 866, "IBM866"},
    {874, 874, "windows-874"},
    {932, 932, "Shift_JIS"},
    {936, 936, "GBK"},
    {949, 949, "windows-949"},
    {950, 950, "Big5"},
    {1250, 1250, "windows-1250"},
    {1251, 1251, "windows-1251"},
    {1253, 1253, "windows-1253"},
    {1254, 1254, "windows-1254"},
    {1255, 1255, "windows-1255"},
    {1256, 1256, "windows-1256"},
    {1257, 1257, "windows-1257"},
    {1258, 1258, "windows-1258"},
    {10000, 10000, "macintosh"},
    {10001, 932, "Shift_JIS"},
    {10002, 950, "Big5"},
    {10003, 949, "EUC-KR"},
    {10006, 10006, "x-mac-greek"},
    {10007, 10007, "x-mac-cyrillic"},
    {10008, 936, "GB2312"},
    {10021, 874, "TIS-620"},
    {10029, 10029, "x-mac-centraleurroman"},
    {10081, 10081, "x-mac-turkish"},
    {65001, 65001, "UTF-8"},
};

const CodePage *find(int number)
{
    for (const CodePage &page : kCodePages)
        if (page.number == number)
            return &page;
    return nullptr;
}

} // namespace

#ifdef Q_OS_WIN

std::optional<QString> decodeLegacyCodePage(const QByteArray &bytes, int codePage)
{
    const CodePage *page = find(codePage);
    if (!page || !IsValidCodePage(page->windowsNumber))
        return std::nullopt;
    if (bytes.isEmpty())
        return QString();
    const int length = MultiByteToWideChar(page->windowsNumber, 0, bytes.constData(), int(bytes.size()), nullptr, 0);
    if (length <= 0)
        return std::nullopt;
    QString text(length, Qt::Uninitialized);
    MultiByteToWideChar(page->windowsNumber, 0, bytes.constData(), int(bytes.size()),
                        reinterpret_cast<wchar_t *>(text.data()), length);
    return text;
}

#else

std::optional<QString> decodeLegacyCodePage(const QByteArray &bytes, int codePage)
{
    const CodePage *page = find(codePage);
    if (!page)
        return std::nullopt;
    // Opening a converter is costly next to decoding a few bytes; a document
    // uses few code pages, so each is opened once per thread.
    static thread_local std::map<int, QStringDecoder> decoders;
    auto it = decoders.find(codePage);
    if (it == decoders.end())
        it = decoders.emplace(codePage, QStringDecoder(page->icuName, QStringConverter::Flag::Stateless)).first;
    QStringDecoder &decoder = it->second;
    if (!decoder.isValid())
        return std::nullopt;
    return QString(decoder.decode(bytes));
}

#endif

} // namespace engine
