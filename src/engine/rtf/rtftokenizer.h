#pragma once

#include <QByteArray>
#include <QByteArrayView>

// Splits RTF bytes into tokens. Every call to next() consumes at least one
// byte until the input ends, so a reader driven by it always terminates;
// control words and parameters are bounded in length, so no input can make
// a token large except text runs and \bin data, which are slices of the input.
namespace engine::rtf {

struct Token {
    enum class Type { End, GroupStart, GroupEnd, ControlWord, ControlSymbol, Text, HexByte, Binary };
    Type type = Type::End;
    QByteArray word; // ControlWord: the letters, at most 32 of them
    bool hasParameter = false;
    int parameter = 0;      // clamped to the int range
    char symbol = 0;        // ControlSymbol: the character after the backslash
    QByteArrayView data;    // Text: the run (without CR and LF); Binary: the \bin bytes
    unsigned char byte = 0; // HexByte
    bool overrun = false;   // Binary: \bin counted more bytes than the input has; none were taken
};

class Tokenizer {
public:
    explicit Tokenizer(QByteArrayView input) : m_input(input) {}
    Token next();
    qsizetype position() const { return m_pos; }

private:
    Token controlWord();
    Token controlSymbol();
    QByteArrayView m_input;
    qsizetype m_pos = 0;
};

// Value of a hexadecimal digit (either case), -1 for any other character.
int hexValue(char c);

} // namespace engine::rtf
