#pragma once

#include <QByteArray>
#include <QString>

// Code pages of RTF text: \ansicpg and the \fcharset of a font decide how
// the bytes of \'hh escapes and of 8-bit text are read. Windows-1252 is our
// own table (total, independent of ICU); other code pages go through the
// machine's converters and fall back to Windows-1252 where it has none.
namespace engine::rtf {

constexpr int kWindows1252 = 1252;
constexpr int kSymbolCodePage = 42; // fonts with \fcharset2: Symbol, Wingdings

// The Windows code page that an RTF \fcharset value stands for; 0 when the
// charset says nothing about the code page (the document's one applies).
int codePageOfCharset(int charset);

// Decodes bytes of the given code page. Never fails: bytes the code page
// does not define become U+FFFD.
QString decodeCodePage(const QByteArray &bytes, int codePage);

// The Windows-1252 byte of a character, or -1 when 1252 cannot hold it.
int windows1252Byte(char16_t c);

} // namespace engine::rtf
