#include "engine/pdf/pdfsyntax.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// The characters a literal string may hold as they are: printable ASCII,
// and the Latin-1 letters and signs that PDFDocEncoding codes alike (it
// gives 0x80 to 0xA0 and 0xAD other meanings).
bool literalInDocEncoding(char16_t c)
{
    return (c >= 0x20 && c < 0x7F) || (c >= 0xA1 && c <= 0xFF && c != 0xAD);
}

void appendLiteral(QByteArray &out, char c)
{
    if (c == '(' || c == ')' || c == '\\')
        out += '\\';
    out += c;
}

} // namespace

QByteArray pdfNumber(qreal value)
{
    const double scaled = std::round(double(value) * 1000);
    const quint64 thousandths = quint64(std::min(std::abs(scaled), 1e15));
    QByteArray text = QByteArray::number(thousandths / 1000);
    if (const int fraction = int(thousandths % 1000); fraction != 0) {
        QByteArray digits = QByteArray::number(fraction).rightJustified(3, '0');
        while (digits.endsWith('0'))
            digits.chop(1);
        text += '.' + digits;
    }
    return scaled < 0 ? '-' + text : text;
}

QByteArray pdfName(QByteArrayView name)
{
    static constexpr char hex[] = "0123456789ABCDEF";
    QByteArray out = "/";
    for (const char c : name) {
        const uchar u = uchar(c);
        const bool regular = u > 0x20 && u < 0x7F && !QByteArrayView("#()<>[]{}/%").contains(c);
        if (regular) {
            out += c;
        } else {
            out += '#';
            out += hex[u >> 4];
            out += hex[u & 0xF];
        }
    }
    return out;
}

QByteArray pdfTextString(const QString &text)
{
    if (std::all_of(text.begin(), text.end(), [](QChar c) { return literalInDocEncoding(c.unicode()); })) {
        QByteArray out = "(";
        for (const QChar c : text)
            appendLiteral(out, char(c.unicode()));
        return out + ')';
    }
    static constexpr char hex[] = "0123456789ABCDEF";
    QByteArray out = "<FEFF";
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        for (const int shift : {12, 8, 4, 0})
            out += hex[(u >> shift) & 0xF];
    }
    return out + '>';
}

QByteArray pdfByteString(QByteArrayView bytes)
{
    QByteArray out = "(";
    for (const char c : bytes) {
        const uchar u = uchar(c);
        if (u < 0x20 || u >= 0x7F) {
            // Octal, three digits: the next character may be a digit.
            out += '\\';
            out += char('0' + (u >> 6));
            out += char('0' + ((u >> 3) & 7));
            out += char('0' + (u & 7));
        } else {
            appendLiteral(out, c);
        }
    }
    return out + ')';
}

QByteArray pdfReference(int number)
{
    return QByteArray::number(number) + " 0 R";
}

QByteArray pdfRectangle(qreal left, qreal bottom, qreal right, qreal top)
{
    return '[' + pdfNumber(left) + ' ' + pdfNumber(bottom) + ' ' + pdfNumber(right) + ' ' + pdfNumber(top) +
           ']';
}

} // namespace engine
