/*
 * Turns RTF charset numbers into Windows code pages and decodes bytes in a code page. A font's
 * \fcharset goes through codePageOfCharset first, and when that gives 0 the document's own code
 * page is passed to decodeCodePage instead.
 */
#include "engine/rtf/rtfcodepage.h"

#include "engine/ansi.h"
#include "engine/legacycodepage.h"
#include "engine/rtf/rtfmaccodepages.h"
#include "engine/rtf/rtfsymbolfont.h"

namespace engine::rtf {

int codePageOfCharset(int charset)
{
    // Charsets not listed, charset 1 among them, give 0. For example, \fcharset204 gives 1251,
    // while \fcharset1 leaves the document's code page in force.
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
    // The symbol fonts are checked first: they use their own mapping rather than any code page.
    if (codePage == kSymbolCodePage)
        return decodeSymbolFont(bytes, SymbolFont::Other);
    if (const char16_t *upperHalf = macUpperHalf(codePage))
        return decodeWithUpperHalf(bytes, upperHalf);
    // Code page 1252 never reaches the machine's converters, so the own table always decides it.
    // Any other page that the converter cannot handle falls through to that same table.
    if (codePage != kWindows1252)
        if (std::optional<QString> text = decodeLegacyCodePage(bytes, codePage))
            return *std::move(text);
    return ansi::decode(bytes);
}

int windows1252Byte(char16_t c)
{
    return ansi::byteOf(c);
}

} // namespace engine::rtf
