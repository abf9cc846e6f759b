#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QtGlobal>

// The pieces of PDF syntax the page writer's objects are written in: numbers,
// names, strings and references, each as its bytes (ISO 32000-1, 7.3).
namespace engine {

// A number with three decimals at most, without trailing zeros ("12.5", "0").
QByteArray pdfNumber(qreal value);
// The same appended to out (what a page's content does for each number).
void appendPdfNumber(QByteArray &out, qreal value);
// The same written to the end of buffer: the bytes are the view's.
QByteArrayView pdfNumberDigits(qreal value, char (&buffer)[32]);

// A name ("/P"), with the characters names may not hold written as #xx.
QByteArray pdfName(QByteArrayView name);

// A text string: literal where every character has the same code in
// PDFDocEncoding as in Latin-1, otherwise UTF-16BE with its byte order mark.
QByteArray pdfTextString(const QString &text);

// A string of bytes (ASCII text such as a web address or a date), literal
// with the characters that need it escaped.
QByteArray pdfByteString(QByteArrayView bytes);

// A reference to object number ("12 0 R").
QByteArray pdfReference(int number);

// A rectangle's array [left bottom right top].
QByteArray pdfRectangle(qreal left, qreal bottom, qreal right, qreal top);

} // namespace engine
