#include "engine/layout/typography.h"

#include "engine/layout/hyphenation.h"

#include <QString>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>
#include <array>

namespace engine {
namespace {

// Words of fewer letters are never broken.
constexpr int kShortestHyphenated = 5;

struct Token {
    int start;
    int end; // one past the last character
};

bool isSeparator(QChar c)
{
    return c.isSpace() || c == QChar::ObjectReplacementCharacter;
}

std::vector<Token> tokensOf(QStringView text)
{
    std::vector<Token> tokens;
    int i = 0;
    const int size = int(text.size());
    while (i < size) {
        while (i < size && isSeparator(text[i]))
            ++i;
        const int start = i;
        while (i < size && !isSeparator(text[i]))
            ++i;
        if (i > start)
            tokens.push_back({start, i});
    }
    return tokens;
}

bool isHyphenChar(QChar c)
{
    return c == u'-' || c == QChar(0x2010);
}

// A token's word without the punctuation around it: "(Dämmung)," → "Dämmung".
Token coreOf(QStringView text, Token token)
{
    auto inner = [](QChar c) { return c.isLetterOrNumber(); };
    while (token.start < token.end && !inner(text[token.start]))
        ++token.start;
    while (token.end > token.start && !inner(text[token.end - 1]))
        --token.end;
    return token;
}

// Letters the German patterns know, written as a German word is: no
// capital after the first letter.
bool isHyphenatableWord(QStringView word)
{
    if (word.size() < kShortestHyphenated)
        return false;
    for (qsizetype i = 0; i < word.size(); ++i) {
        const QChar c = word[i];
        if (!c.isLetter() || c.unicode() > 0xFF || (i > 0 && c.isUpper()))
            return false;
    }
    return true;
}

void hyphenateToken(QStringView text, Token token, std::vector<int> &points)
{
    const QStringView whole = text.mid(token.start, token.end - token.start);
    if (whole.contains(QChar::SoftHyphen))
        return; // the author's own break points stand alone
    const Token core = coreOf(text, token);
    if (core.end <= core.start)
        return;
    const QStringView word = text.mid(core.start, core.end - core.start);
    // Numbers, IDs, addresses, paths: left whole.
    for (const QChar c : word) {
        if (c.isDigit() || !(c.isLetter() || isHyphenChar(c) || c.category() == QChar::Mark_NonSpacing))
            return;
    }
    if (word.startsWith(QLatin1String("www"), Qt::CaseInsensitive) && whole.contains(u'.'))
        return;
    int partStart = 0;
    for (int i = 0; i <= int(word.size()); ++i) {
        if (i < int(word.size()) && !isHyphenChar(word[i]))
            continue;
        const QStringView part = word.mid(partStart, i - partStart);
        if (isHyphenatableWord(part)) {
            for (const int point : wordBreakPoints(part))
                points.push_back(core.start + partStart + point);
        }
        partStart = i + 1;
    }
}

// Strips what may follow a unit in a sentence: "20 mm," "85 %)".
QStringView unitCore(QStringView token)
{
    while (!token.isEmpty() && QStringView(u".,;:!?)\"»“”'").contains(token.back()))
        token.chop(1);
    return token;
}

bool isUnit(QStringView token)
{
    static const std::array<QStringView, 36> units = {
        u"mm",  u"cm",      u"dm",        u"m",     u"km",       u"m²",    u"m³",  u"m2",      u"m3",
        u"mm²", u"cm²",     u"qm",        u"%",     u"€",        u"EUR",   u"ct",  u"kWh",     u"MWh",
        u"Wh",  u"kW",      u"kWp",       u"W",     u"W/(m²K)",  u"W/m²K", u"W/(mK)", u"W/mK", u"°C",
        u"K",   u"kWh/a",   u"kWh/(m²a)", u"kWh/m²a", u"kg",     u"Pa",    u"l",   u"t",       u"‰"};
    const auto known = [](QStringView unit) { return std::find(units.begin(), units.end(), unit) != units.end(); };
    // "W/(m²K)" keeps its bracket, "(20 mm)" does not.
    const QStringView core = unitCore(token);
    return known(core) || (core.size() < token.size() && known(token.first(core.size() + 1)));
}

// "20", "0,24", "1.000", "20–30", "(ca. 5" ends: a token that ends in a
// digit and starts with one after an opening sign.
bool isNumber(QStringView token)
{
    while (!token.isEmpty() && QStringView(u"(~≈+-–<>≤≥±\"„»").contains(token.front()))
        token = token.mid(1);
    return !token.isEmpty() && token.front().isDigit() && token.back().isDigit();
}

// "z." "B." "d." "h.": one letter and a full stop.
bool isLetterAbbreviation(QStringView token)
{
    return token.size() == 2 && token[0].isLetter() && token[1] == u'.';
}

// "B." or "B.," after "z.".
bool startsWithLetterAbbreviation(QStringView token)
{
    return token.size() >= 2 && token[0].isLetter() && token[1] == u'.' && (token.size() == 2 || !token[2].isLetter());
}

// Words that stand before a number and are not left alone at a line's end.
bool isNumberPrefix(QStringView token)
{
    static const std::array<QStringView, 11> prefixes = {u"ca.", u"rd.", u"Nr.", u"Abb.", u"Tab.", u"S.",
                                                         u"Kap.", u"Anl.", u"Bj.", u"§", u"Nr"};
    return std::find(prefixes.begin(), prefixes.end(), token) != prefixes.end();
}

bool startsWithDigit(QStringView token)
{
    return !token.isEmpty() && token.front().isDigit();
}

} // namespace

TypesetEdits germanTypesetting(QStringView paragraph, bool hyphenate)
{
    TypesetEdits edits;
    const std::vector<Token> tokens = tokensOf(paragraph);
    for (size_t i = 0; i < tokens.size(); ++i) {
        if (hyphenate)
            hyphenateToken(paragraph, tokens[i], edits.softHyphens);
        if (i + 1 == tokens.size())
            break;
        const Token &left = tokens[i];
        const Token &right = tokens[i + 1];
        // Exactly one ordinary blank between the two.
        if (right.start != left.end + 1 || paragraph[left.end] != u' ')
            continue;
        const QStringView a = paragraph.mid(left.start, left.end - left.start);
        const QStringView b = paragraph.mid(right.start, right.end - right.start);
        if ((isNumber(a) && isUnit(b)) || (isLetterAbbreviation(a) && startsWithLetterAbbreviation(b)) ||
            (isNumberPrefix(a) && startsWithDigit(b)))
            edits.noBreakSpaces.push_back(left.end);
    }
    return edits;
}

void typesetGerman(QTextDocument &document)
{
    const bool hyphenate = hyphenationAvailable();
    struct Edit {
        int position;
        bool softHyphen; // else a blank that becomes a no-break space
    };
    std::vector<Edit> edits;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        const QString text = block.text();
        // Table columns keep their longest word whole (tablefit.h): their
        // words are not broken.
        const bool breakWords = hyphenate && block.blockFormat().headingLevel() == 0 &&
                                !QTextCursor(block).currentTable();
        const TypesetEdits found = germanTypesetting(text, breakWords);
        for (const int index : found.softHyphens)
            edits.push_back({block.position() + index, true});
        for (const int index : found.noBreakSpaces)
            edits.push_back({block.position() + index, false});
    }
    if (edits.empty())
        return;
    // From the end, so that each position still means what it was found as.
    std::sort(edits.begin(), edits.end(), [](const Edit &a, const Edit &b) { return a.position > b.position; });
    QTextCursor cursor(&document);
    cursor.beginEditBlock();
    for (const Edit &edit : edits) {
        cursor.setPosition(edit.position);
        if (!edit.softHyphen)
            cursor.setPosition(edit.position + 1, QTextCursor::KeepAnchor);
        // The character takes the format of the one before it: the word's,
        // or the blank's.
        cursor.insertText(QString(edit.softHyphen ? QChar::SoftHyphen : QChar::Nbsp));
    }
    cursor.endEditBlock();
}

} // namespace engine
