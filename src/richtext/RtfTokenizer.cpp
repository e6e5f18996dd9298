#include "richtext/RtfTokenizer.h"

#include <limits>

namespace {

bool isAsciiLetter(char16_t c) {
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}
bool isDigit(char16_t c) {
    return c >= u'0' && c <= u'9';
}

int hexValue(char16_t c) {
    if (isDigit(c)) return c - u'0';
    if (c >= u'a' && c <= u'f') return c - u'a' + 10;
    if (c >= u'A' && c <= u'F') return c - u'A' + 10;
    return -1;
}

RtfTokenizer::Token tokenOf(RtfTokenizer::Kind kind) {
    RtfTokenizer::Token token;
    token.kind = kind;
    return token;
}

}  // namespace

RtfTokenizer::Token RtfTokenizer::next() {
    while (m_pos < m_input.size()) {
        const char16_t c = m_input[m_pos].unicode();
        switch (c) {
            case u'{':
                ++m_pos;
                return tokenOf(Kind::GroupOpen);
            case u'}':
                ++m_pos;
                return tokenOf(Kind::GroupClose);
            case u'\\':
                ++m_pos;
                if (m_pos >= m_input.size()) return {};
                return isAsciiLetter(m_input[m_pos].unicode()) ? controlWord() : controlSymbol();
            case u'\r':
            case u'\n':
                ++m_pos;
                continue;
            default: {
                const qsizetype start = m_pos;
                while (m_pos < m_input.size()) {
                    const char16_t d = m_input[m_pos].unicode();
                    if (d == u'{' || d == u'}' || d == u'\\' || d == u'\r' || d == u'\n') break;
                    ++m_pos;
                }
                Token token = tokenOf(Kind::Text);
                token.text = m_input.sliced(start, m_pos - start);
                return token;
            }
        }
    }
    return {};
}

RtfTokenizer::Token RtfTokenizer::controlWord() {
    Token token = tokenOf(Kind::ControlWord);
    const qsizetype start = m_pos;
    while (m_pos < m_input.size() && isAsciiLetter(m_input[m_pos].unicode())) ++m_pos;
    token.text = m_input.sliced(start, m_pos - start);

    bool negative = false;
    if (m_pos + 1 < m_input.size() && m_input[m_pos] == u'-' &&
        isDigit(m_input[m_pos + 1].unicode())) {
        negative = true;
        ++m_pos;
    }
    if (m_pos < m_input.size() && isDigit(m_input[m_pos].unicode())) {
        // Every digit belongs to the parameter, however many; the value saturates.
        constexpr qint64 limit = qint64(std::numeric_limits<int>::max()) + 1;
        qint64 value = 0;
        while (m_pos < m_input.size() && isDigit(m_input[m_pos].unicode())) {
            if (value < limit) value = value * 10 + (m_input[m_pos].unicode() - u'0');
            ++m_pos;
        }
        if (value > limit) value = limit;
        if (negative) value = -value;
        if (value > std::numeric_limits<int>::max()) value = std::numeric_limits<int>::max();
        token.param = int(value);
        token.hasParam = true;
    }
    if (m_pos < m_input.size() && m_input[m_pos] == u' ') ++m_pos;  // the delimiter
    return token;
}

RtfTokenizer::Token RtfTokenizer::controlSymbol() {
    const char16_t c = m_input[m_pos].unicode();
    ++m_pos;
    Token token = tokenOf(Kind::ControlSymbol);
    if (c == u'\r' || c == u'\n') {  // a backslash before a line end is a \par
        token.kind = Kind::ControlWord;
        token.text = u"par";
        return token;
    }
    if (c == u'\'') {
        const int high = m_pos < m_input.size() ? hexValue(m_input[m_pos].unicode()) : -1;
        const int low = m_pos + 1 < m_input.size() ? hexValue(m_input[m_pos + 1].unicode()) : -1;
        if (high < 0 || low < 0) return token;  // a truncated escape stands for nothing
        m_pos += 2;
        token.kind = Kind::HexByte;
        token.byte = static_cast<unsigned char>(high * 16 + low);
        return token;
    }
    token.symbol = c;
    return token;
}

void RtfTokenizer::skipRaw(qsizetype count) {
    if (count <= 0) return;
    m_pos = count >= m_input.size() - m_pos ? m_input.size() : m_pos + count;
}
