/*
 * Trims the text, then compares the word in any letter case against the yes-words and then the
 * no-words; any other word, including an empty one, gives nullopt.
 */
#include "engine/booleantext.h"

namespace engine {

std::optional<bool> booleanFromText(QStringView text)
{
    const QStringView word = text.trimmed();
    for (const char16_t *yes : {u"true", u"yes", u"on", u"1"})
        if (word.compare(QStringView(yes), Qt::CaseInsensitive) == 0)
            return true;
    for (const char16_t *no : {u"false", u"no", u"off", u"0"})
        if (word.compare(QStringView(no), Qt::CaseInsensitive) == 0)
            return false;
    return std::nullopt;
}

} // namespace engine
