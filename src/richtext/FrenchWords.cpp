#include "richtext/FrenchWords.h"

#include <QString>
#include <array>

namespace {

bool isLetter(QChar c) {
    return c.isLetter() || c.isMark();
}

bool isHyphen(QChar c) {
    return c == u'-' || c == QChar(0x2011);  // non-breaking hyphen
}

bool isJoiner(QChar c) {
    return FrenchWords::isApostrophe(c) || isHyphen(c);
}

// The words that French elides before a vowel, apostrophe left out.
bool isElision(QStringView head) {
    static const std::array<QStringView, 15> elisions = {
        u"l",  u"d",     u"j",      u"m",      u"n",      u"s",      u"t",     u"c",
        u"qu", u"jusqu", u"lorsqu", u"puisqu", u"quoiqu", u"presqu", u"quelqu"};
    for (QStringView e : elisions)
        if (head.compare(e, Qt::CaseInsensitive) == 0) return true;
    return false;
}

}  // namespace

bool FrenchWords::isApostrophe(QChar c) {
    return c == u'\'' || c == QChar(0x2019) || c == QChar(0x02BC);
}

QList<FrenchWords::Span> FrenchWords::split(QStringView text) {
    QList<Span> words;
    const qsizetype n = text.size();
    qsizetype i = 0;
    while (i < n) {
        if (!isLetter(text[i]) && !text[i].isDigit()) {
            ++i;
            continue;
        }
        // A run of letters and digits, joined across single apostrophes and hyphens that
        // have a letter or digit on each side.
        const qsizetype start = i;
        bool digit = false;
        while (i < n) {
            const QChar c = text[i];
            if (isLetter(c)) {
                ++i;
            } else if (c.isDigit()) {
                digit = true;
                ++i;
            } else if (isJoiner(c) && i + 1 < n &&
                       (isLetter(text[i + 1]) || text[i + 1].isDigit())) {
                ++i;
            } else {
                break;
            }
        }
        if (!digit) words.append({start, i - start});
    }
    return words;
}

QStringView FrenchWords::withoutElision(QStringView word) {
    for (qsizetype i = 0; i < word.size(); ++i) {
        if (isHyphen(word[i])) break;
        if (isApostrophe(word[i])) {
            if (i > 0 && i + 1 < word.size() && isElision(word.left(i))) return word.mid(i + 1);
            break;
        }
    }
    return word;
}

std::optional<FrenchWords::Span> FrenchWords::at(QStringView text, qsizetype at) {
    for (const Span& word : split(text)) {
        if (word.start > at) break;
        if (at <= word.start + word.length) return word;
    }
    return std::nullopt;
}
