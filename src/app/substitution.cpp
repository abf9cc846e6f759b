#include "app/substitution.h"

namespace {

// The delivered encoded data sets were written with exactly this alphabet
// and distance; changing either makes every encoded installation unreadable.
constexpr char kAlphabet[] = "kq7ma2xw9fzc0ve4ujh1spd6ntb8ig3olr5y";
constexpr int kSize = 36;
constexpr int kDistance = 11;

static_assert(sizeof(kAlphabet) - 1 == kSize, "the alphabet has 36 symbols");

int positionOf(char16_t c)
{
    for (int i = 0; i < kSize; ++i)
        if (kAlphabet[i] == c)
            return i;
    return -1;
}

QString shift(const QString &text, int distance)
{
    QString out = text;
    for (QChar &c : out) {
        const char16_t u = c.unicode();
        if (u > 0x7F)
            continue;
        const int p = positionOf(u);
        if (p >= 0)
            c = QLatin1Char(kAlphabet[(p + distance + kSize) % kSize]);
    }
    return out;
}

} // namespace

QString encodeText(const QString &text) { return shift(text, kDistance); }

QString decodeText(const QString &text) { return shift(text, -kDistance); }

void decodeLines(QStringList &lines)
{
    for (QString &line : lines)
        line = decodeText(line);
}
