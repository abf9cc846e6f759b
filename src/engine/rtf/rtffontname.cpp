#include "engine/rtf/rtffontname.h"

#include <array>

namespace engine::rtf {

QString withoutCharsetSuffix(const QString &family)
{
    // The suffixes of the Windows font substitutes, in any letter case
    // (writers spell "CYR" and "Cyr", "TUR" and "Tur").
    static constexpr std::array suffixes{u" CE", u" CYR", u" Greek", u" TUR", u" Baltic", u" (Hebrew)",
                                         u" (Arabic)", u" (Vietnamese)"};
    const QString trimmed = family.trimmed();
    for (const char16_t *suffix : suffixes) {
        const QStringView end(suffix);
        if (trimmed.size() > end.size() && trimmed.endsWith(end, Qt::CaseInsensitive))
            return trimmed.chopped(end.size()).trimmed();
    }
    return trimmed;
}

QFont::StyleHint styleHintOfFamilyKind(QByteArrayView word)
{
    if (word == "froman")
        return QFont::Serif;
    if (word == "fswiss")
        return QFont::SansSerif;
    if (word == "fmodern")
        return QFont::Monospace;
    return QFont::AnyStyle;
}

} // namespace engine::rtf
