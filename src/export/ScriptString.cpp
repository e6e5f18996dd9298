#include "export/ScriptString.h"

namespace {

QString unicodeEscape(char16_t c) {
    return QStringLiteral("\\u%1").arg(uint(c), 4, 16, QLatin1Char('0'));
}

}  // namespace

QString ScriptString::literal(const QString& text, Characters characters) {
    return QLatin1Char('"') + escaped(text, characters) + QLatin1Char('"');
}

QString ScriptString::escaped(const QString& text, Characters characters) {
    QString out;
    out.reserve(text.size());
    for (const QChar ch : text) {
        const char16_t c = ch.unicode();
        switch (c) {
            case u'"':
                out += QLatin1String("\\\"");
                break;
            case u'\\':
                out += QLatin1String("\\\\");
                break;
            case u'\n':
                out += QLatin1String("\\n");
                break;
            case u'\r':
                out += QLatin1String("\\r");
                break;
            case u'<':
            case u'\u2028':
            case u'\u2029':
                out += unicodeEscape(c);
                break;
            default:
                if (characters == Characters::Kept || (c >= 0x20 && c < 0x7F))
                    out += ch;
                else
                    out += unicodeEscape(c);
        }
    }
    return out;
}

QString ScriptString::unixLineBreaks(const QString& text) {
    QString out = text;
    out.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    out.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return out;
}
