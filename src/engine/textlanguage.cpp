/*
 * Turns two hints into BCP 47 language tags. A Windows language number is looked up in a fixed
 * table, and a run of text is scanned for the first letter whose script names a language. Both
 * give an empty string when they have no answer, so a caller can fall back on the next hint.
 */
#include "engine/textlanguage.h"

#include <QChar>
#include <algorithm>
#include <iterator>

namespace engine {

QString languageOfLcid(int lcid)
{
    // The languages a German consultant's texts may hold.
    static constexpr struct {
        int lcid;
        const char *tag;
    } kLanguages[] = {
        {1025, "ar-SA"}, {1026, "bg-BG"}, {1028, "zh-TW"}, {1029, "cs-CZ"}, {1030, "da-DK"}, {1031, "de-DE"},
        {1032, "el-GR"}, {1033, "en-US"}, {1034, "es-ES"}, {1035, "fi-FI"}, {1036, "fr-FR"}, {1037, "he-IL"},
        {1038, "hu-HU"}, {1040, "it-IT"}, {1041, "ja-JP"}, {1042, "ko-KR"}, {1043, "nl-NL"}, {1044, "nb-NO"},
        {1045, "pl-PL"}, {1046, "pt-BR"}, {1048, "ro-RO"}, {1049, "ru-RU"}, {1050, "hr-HR"}, {1051, "sk-SK"},
        {1053, "sv-SE"}, {1054, "th-TH"}, {1055, "tr-TR"}, {1058, "uk-UA"}, {1060, "sl-SI"}, {1061, "et-EE"},
        {1062, "lv-LV"}, {1063, "lt-LT"}, {1066, "vi-VN"}, {2052, "zh-CN"}, {2055, "de-CH"}, {2057, "en-GB"},
        {2064, "it-CH"}, {2070, "pt-PT"}, {3079, "de-AT"}, {3082, "es-ES"}, {4108, "fr-CH"}, {5127, "de-LI"},
        {4103, "de-LU"}, {2060, "fr-BE"}, {2067, "nl-BE"},
    };
    // The search is linear, so the entries may stand in any order. 1034 and 3082 both give
    // "es-ES", and any number not listed, such as 1024, gives an empty string.
    const auto *found = std::find_if(std::begin(kLanguages), std::end(kLanguages),
                                     [lcid](const auto &entry) { return entry.lcid == lcid; });
    return found == std::end(kLanguages) ? QString() : QString::fromLatin1(found->tag);
}

QString languageOfScript(QStringView text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        // Latin, digits and punctuation come first in Unicode: most text is
        // passed over without a look at its script.
        const QChar c = text[i];
        if (c.unicode() < 0x0370)
            continue;
        // A character above U+FFFF arrives as two halves, which are joined here so that its own
        // script, such as Han, is looked up.
        char32_t code = c.unicode();
        if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate())
            code = QChar::surrogateToUcs4(c, text[i + 1]);
        // The first letter with a listed script decides for the whole text. "Привет" gives "ru" at
        // its first character, and "日本です" gives "zh" because its Han characters come before the
        // kana.
        switch (QChar::script(code)) {
        case QChar::Script_Thai:
            return QStringLiteral("th");
        case QChar::Script_Hangul:
            return QStringLiteral("ko");
        case QChar::Script_Hiragana:
        case QChar::Script_Katakana:
            return QStringLiteral("ja");
        case QChar::Script_Han:
            return QStringLiteral("zh");
        case QChar::Script_Greek:
            return QStringLiteral("el");
        case QChar::Script_Cyrillic:
            return QStringLiteral("ru");
        case QChar::Script_Arabic:
            return QStringLiteral("ar");
        case QChar::Script_Hebrew:
            return QStringLiteral("he");
        case QChar::Script_Armenian:
            return QStringLiteral("hy");
        case QChar::Script_Georgian:
            return QStringLiteral("ka");
        case QChar::Script_Devanagari:
            return QStringLiteral("hi");
        default:
            break; // punctuation, symbols: the next letter tells
        }
    }
    return {};
}

} // namespace engine
