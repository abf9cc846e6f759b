#include "engine/rtf/rtfcodepage.h"

#include "engine/ansi.h"

#include <QStringDecoder>

#include <map>

namespace engine::rtf {

namespace {

// Symbol fonts place their glyphs on ordinary byte values; the few that
// matter in documents (list bullets, ticks) are given their Unicode meaning,
// the rest are read as Latin-1 so that no byte is lost.
QString decodeSymbol(const QByteArray &bytes)
{
    QString out;
    out.reserve(bytes.size());
    for (char ch : bytes) {
        const auto b = static_cast<unsigned char>(ch);
        switch (b) {
        case 0xB7:
            out += QChar(0x2022);
            break;
        case 0xA7:
            out += QChar(0x25AA);
            break;
        case 0xD8:
            out += QChar(0x27A2);
            break;
        case 0xFC:
            out += QChar(0x2713);
            break;
        default:
            out += QChar(b);
        }
    }
    return out;
}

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
    case 10000:
        return "macintosh";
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
        return decodeSymbol(bytes);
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
