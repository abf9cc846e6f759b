#include "engine/rtf/rtftokenizer.h"

#include <algorithm>
#include <climits>

namespace engine::rtf {

namespace {

constexpr int kMaxWordLength = 32;
constexpr int kMaxParameterDigits = 10;

bool isLetter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

} // namespace

int hexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

Token Tokenizer::next()
{
    // CR and LF between tokens carry no meaning in RTF.
    while (m_pos < m_input.size() && (m_input[m_pos] == '\r' || m_input[m_pos] == '\n'))
        ++m_pos;
    Token token;
    if (m_pos >= m_input.size())
        return token;
    const char c = m_input[m_pos];
    if (c == '{') {
        ++m_pos;
        token.type = Token::Type::GroupStart;
        return token;
    }
    if (c == '}') {
        ++m_pos;
        token.type = Token::Type::GroupEnd;
        return token;
    }
    if (c == '\\') {
        ++m_pos;
        if (m_pos >= m_input.size())
            return token;
        return isLetter(m_input[m_pos]) ? controlWord() : controlSymbol();
    }
    const qsizetype start = m_pos;
    while (m_pos < m_input.size()) {
        const char t = m_input[m_pos];
        if (t == '{' || t == '}' || t == '\\' || t == '\r' || t == '\n')
            break;
        ++m_pos;
    }
    token.type = Token::Type::Text;
    token.data = m_input.sliced(start, m_pos - start);
    return token;
}

Token Tokenizer::controlWord()
{
    Token token;
    token.type = Token::Type::ControlWord;
    while (m_pos < m_input.size() && isLetter(m_input[m_pos])) {
        if (token.word.size() < kMaxWordLength)
            token.word += m_input[m_pos];
        ++m_pos;
    }
    bool negative = false;
    if (m_pos + 1 < m_input.size() && m_input[m_pos] == '-' && isDigit(m_input[m_pos + 1])) {
        negative = true;
        ++m_pos;
    }
    long long value = 0;
    int digits = 0;
    while (m_pos < m_input.size() && isDigit(m_input[m_pos])) {
        if (digits < kMaxParameterDigits)
            value = value * 10 + (m_input[m_pos] - '0');
        ++digits;
        ++m_pos;
    }
    if (digits > 0) {
        token.hasParameter = true;
        if (negative)
            value = -value;
        token.parameter = static_cast<int>(std::clamp<long long>(value, INT_MIN, INT_MAX));
    }
    if (m_pos < m_input.size() && m_input[m_pos] == ' ')
        ++m_pos;
    if (token.word == "bin") {
        // The parameter counts raw bytes that follow; they may hold braces and
        // backslashes, so they must not be tokenized.
        // A count beyond the end of the input is broken: taken as it
        // stands it would swallow the rest of the document, so nothing is
        // taken and what follows is read as RTF again.
        const qsizetype wanted = token.hasParameter ? qMax(0, token.parameter) : 0;
        token.type = Token::Type::Binary;
        token.overrun = wanted > m_input.size() - m_pos;
        const qsizetype length = token.overrun ? 0 : wanted;
        token.data = m_input.sliced(m_pos, length);
        m_pos += length;
    }
    return token;
}

Token Tokenizer::controlSymbol()
{
    Token token;
    const char c = m_input[m_pos++];
    if (c == '\'') {
        const int high = m_pos < m_input.size() ? hexValue(m_input[m_pos]) : -1;
        const int low = m_pos + 1 < m_input.size() ? hexValue(m_input[m_pos + 1]) : -1;
        if (high < 0 || low < 0) {
            // A broken escape stands for nothing; the digits that are there
            // are consumed so that they do not turn up as text.
            m_pos += high < 0 ? 0 : 1;
            token.type = Token::Type::ControlSymbol;
            token.symbol = 0;
            return token;
        }
        m_pos += 2;
        token.type = Token::Type::HexByte;
        token.byte = static_cast<unsigned char>(high * 16 + low);
        return token;
    }
    token.type = Token::Type::ControlSymbol;
    // A backslash before a line end is an old way of writing \par.
    token.symbol = (c == '\r' || c == '\n') ? '\n' : c;
    return token;
}

} // namespace engine::rtf
