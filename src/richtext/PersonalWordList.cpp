#include "richtext/PersonalWordList.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace {

QString cleaned(const QString& word) {
    return word.trimmed();
}

bool acceptable(const QString& word) {
    if (word.isEmpty() || word.size() > PersonalWordList::MaxWordLength) return false;
    for (QChar c : word)
        if (c.isSpace() || c.category() == QChar::Other_Control) return false;
    return true;
}

}  // namespace

PersonalWordList::PersonalWordList(const QString& path) : m_path(path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return;
    const QString text = QString::fromUtf8(file.read(MaxFileSize));
    for (const QString& line : text.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        const QString word = cleaned(line);
        if (acceptable(word) && !m_known.contains(word)) remember(word);
    }
}

bool PersonalWordList::contains(const QString& word) const {
    if (m_known.contains(word)) return true;
    if (word.isEmpty()) return false;
    // "Pelorama" at the start of a sentence for "pelorama"; "PELORAMA" for either.
    const QString lowerFirst = word.left(1).toLower() + word.mid(1);
    if (lowerFirst != word && m_known.contains(lowerFirst)) return true;
    if (word == word.toUpper() && word != word.toLower())
        for (const QString& known : m_words)
            if (known.toUpper() == word) return true;
    return false;
}

PersonalWordList::Added PersonalWordList::add(const QString& word) {
    const QString w = cleaned(word);
    if (!acceptable(w) || m_known.contains(w)) return Added::Refused;
    remember(w);
    return save() ? Added::Saved : Added::NotSaved;
}

void PersonalWordList::remember(const QString& word) {
    m_words.append(word);
    m_known.insert(word);
}

bool PersonalWordList::save() const {
    if (m_path.isEmpty()) return false;
    QDir().mkpath(QFileInfo(m_path).absolutePath());
    QSaveFile file(m_path);
    if (!file.open(QIODevice::WriteOnly)) return false;
    file.write(m_words.join(QLatin1Char('\n')).toUtf8() + '\n');
    return file.commit();
}
