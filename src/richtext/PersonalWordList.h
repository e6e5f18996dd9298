#pragma once

#include <QSet>
#include <QString>
#include <QStringList>

// The words the author added to the dictionary, one a line in a UTF-8 text file that
// is read when the list is made and written again at each addition. A word is known as
// written, capitalised at the start of a sentence, and in capitals.
class PersonalWordList {
  public:
    // Longer lines of the file are no words and are passed over.
    static constexpr qsizetype MaxWordLength = 100;
    // A damaged or foreign file is read no further than this.
    static constexpr qint64 MaxFileSize = 4 * 1024 * 1024;

    explicit PersonalWordList(const QString& path);

    const QString& path() const { return m_path; }
    const QStringList& words() const { return m_words; }
    bool contains(const QString& word) const;
    enum class Added { Refused, Saved, NotSaved };
    // Refused: empty, too long, holding a space, or already there. NotSaved: the file
    // could not be written; the word is known all the same until the program ends.
    Added add(const QString& word);

  private:
    void remember(const QString& word);
    bool save() const;

    QString m_path;
    QStringList m_words;
    QSet<QString> m_known;
};
