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

QByteArrayView pdfNumberDigits(qreal value, char (&buffer)[32])
{
    // Written by hand from the thousandths: a page has thousands of
    // numbers, the C library's conversions cost several times as much (and
    // std::printf follows the C locale, which a German desktop sets to a
    // decimal comma that no PDF reader takes).
    char *const end = buffer + sizeof buffer;
    char *at = end;
    const double scaled = std::round(double(value) * 1000);
    // Not a number (a division by zero somewhere before) is written as 0,
    // never converted: that conversion is undefined.
    const quint64 thousandths = std::isnan(scaled) ? 0 : quint64(std::min(std::abs(scaled), 1e15));
    quint64 whole = thousandths / 1000;
    int fraction = int(thousandths % 1000);
    if (fraction != 0) {
        int digits = 3;
        for (; fraction % 10 == 0; fraction /= 10)
            --digits;
        for (; digits > 0; --digits, fraction /= 10)
            *--at = char('0' + fraction % 10);
        *--at = '.';
    }
    do {
        *--at = char('0' + whole % 10);
        whole /= 10;
    } while (whole != 0);
    if (scaled < 0)
        *--at = '-';
    return QByteArrayView(at, end - at);
}

void appendPdfNumber(QByteArray &out, qreal value)
{
    char buffer[32];
    out.append(pdfNumberDigits(value, buffer));
}

QByteArray pdfNumber(qreal value)
{
    QByteArray out;
    appendPdfNumber(out, value);
    return out;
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
