#include "engine/paint/pdfligatures.h"

#include <QRegularExpression>

namespace engine {
namespace {

// The letters of U+FB00 to U+FB06 as UTF-16BE hex: ff, fi, fl, ffi, ffl, long s t, st.
constexpr const char *kLetters[] = {"00660066",     "00660069", "0066006C", "006600660069",
                                    "00660066006C", "017F0074", "00730074"};

bool isLigature(uint code)
{
    return code >= 0xFB00 && code <= 0xFB06;
}

QByteArray hex4(uint value)
{
    return QByteArray::number(value, 16).rightJustified(4, '0').toUpper();
}

} // namespace

QByteArray spellOutLigatures(const QByteArray &cmap)
{
    if (!cmap.toUpper().contains("<FB0"))
        return cmap;
    QString text = QString::fromLatin1(cmap);
    // "<first> <last> <start>" gives consecutive characters; a range that
    // takes in a ligature becomes an array of single characters first.
    // Each stands on a line of its own; within an array's line, three
    // codes in a row are no range.
    static const QRegularExpression range(
        QStringLiteral("^\\s*<([0-9A-Fa-f]{4})>\\s*<([0-9A-Fa-f]{4})>\\s*<([0-9A-Fa-f]{4})>"),
        QRegularExpression::MultilineOption);
    QString rewritten;
    qsizetype done = 0;
    for (auto it = range.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        const uint first = match.captured(1).toUInt(nullptr, 16);
        const uint last = match.captured(2).toUInt(nullptr, 16);
        const uint start = match.captured(3).toUInt(nullptr, 16);
        if (last < first || last - first > 0xFFFF)
            continue;
        bool takesLigature = false;
        for (uint code = start; code <= start + (last - first); ++code)
            takesLigature = takesLigature || isLigature(code);
        if (!takesLigature)
            continue;
        QString array = QStringLiteral("<%1> <%2> [").arg(match.captured(1), match.captured(2));
        for (uint code = start; code <= start + (last - first); ++code)
            array += u'<' + QString::fromLatin1(hex4(code)) + QStringLiteral("> ");
        array += u']';
        rewritten += QStringView(text).mid(done, match.capturedStart() - done);
        rewritten += array;
        done = match.capturedEnd();
    }
    rewritten += QStringView(text).mid(done);
    static const QRegularExpression ligature(QStringLiteral("<[Ff][Bb]0([0-6])>"));
    QString result;
    done = 0;
    for (auto it = ligature.globalMatch(rewritten); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        result += QStringView(rewritten).mid(done, match.capturedStart() - done);
        result += u'<' + QString::fromLatin1(kLetters[match.captured(1).toInt()]) + u'>';
        done = match.capturedEnd();
    }
    result += QStringView(rewritten).mid(done);
    return result.toLatin1();
}

} // namespace engine
