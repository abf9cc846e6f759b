#include "engine/rtf/rtfcodepage.h"

#include "engine/ansi.h"
#include "engine/rtf/rtfmaccodepages.h"
#include "engine/rtf/rtfsymbolfont.h"

#include <QStringDecoder>

#include <map>

namespace engine::rtf {

namespace {

const char *converterName(int codePage)
{
    switch (codePage) {
    case 437:
        return "IBM437";
    case 850:
        return "IBM850";
    case 852:
        return "IBM852";
    case 866:
        return "IBM866";
    case 874:
        return "windows-874";
    case 932:
        return "Shift_JIS";
    case 936:
        return "GBK";
    case 949:
        return "windows-949";
    case 950:
        return "Big5";
    case 1250:
        return "windows-1250";
    case 1251:
        return "windows-1251";
    case 1253:
        return "windows-1253";
    case 1254:
        return "windows-1254";
    case 1255:
        return "windows-1255";
    case 1256:
        return "windows-1256";
    case 1257:
        return "windows-1257";
    case 1258:
        return "windows-1258";
    // The Mac code pages, as old Mac word processors and mail programs write
    // them (\mac, \ansicpg100xx, \fcharset77..89). The East Asian ones are
    // read with their Windows relatives, which hold the same characters.
    case 10000:
        return "macintosh";
    case 10001:
        return "Shift_JIS";
    case 10002:
        return "Big5";
    case 10003:
        return "EUC-KR";
    case 10006:
        return "x-mac-greek";
    case 10007:
        return "x-mac-cyrillic";
    case 10008:
        return "GB2312";
    case 10021:
        return "TIS-620";
    case 10029:
        return "x-mac-centraleurroman";
    case 10081:
        return "x-mac-turkish";
    case 65001:
        return "UTF-8";
    default:
        return nullptr;
    }
}

} // namespace

int codePageOfCharset(int charset)
{
    switch (charset) {
    case 0:
        return 1252;
    case 2:
        return kSymbolCodePage;
    case 77:
        return 10000;
    case 78:
        return 10001;
    case 79:
        return 10003;
    case 80:
        return 10008;
    case 81:
        return 10002;
    case 83:
        return 10005;
    case 84:
        return 10004;
    case 85:
        return 10006;
    case 86:
        return 10081;
    case 87:
        return 10021;
    case 88:
        return 10029;
    case 89:
        return 10007;
    case 128:
        return 932;
    case 129:
        return 949;
    case 134:
        return 936;
    case 136:
        return 950;
    case 161:
        return 1253;
    case 162:
        return 1254;
    case 163:
        return 1258;
    case 177:
        return 1255;
    case 178:
        return 1256;
    case 186:
        return 1257;
    case 204:
        return 1251;
    case 222:
        return 874;
    case 238:
        return 1250;
    case 254:
        return 437;
    case 255:
        return 850;
    default:
        return 0;
    }
}

QString decodeCodePage(const QByteArray &bytes, int codePage)
{
    if (codePage == kSymbolCodePage)
        return decodeSymbolFont(bytes, SymbolFont::Other);
    if (const char16_t *upperHalf = macUpperHalf(codePage))
        return decodeWithUpperHalf(bytes, upperHalf);
    const char *name = codePage == kWindows1252 ? nullptr : converterName(codePage);
    if (!name)
        return ansi::decode(bytes);
    // Opening a converter is costly next to decoding a few bytes; a document
    // uses few code pages, so each is opened once per thread.
    static thread_local std::map<int, QStringDecoder> decoders;
    auto it = decoders.find(codePage);
    if (it == decoders.end())
        it = decoders.emplace(codePage, QStringDecoder(name, QStringConverter::Flag::Stateless)).first;
    QStringDecoder &decoder = it->second;
    if (!decoder.isValid())
        return ansi::decode(bytes);
    return decoder.decode(bytes);
}

int windows1252Byte(char16_t c)
{
    return ansi::byteOf(c);
}

} // namespace engine::rtf
