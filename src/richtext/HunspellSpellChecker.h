#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

#include "richtext/PersonalWordList.h"
#include "richtext/SpellChecker.h"

class Hunspell;

// French spell checking with Hunspell and a dictionary of the system (Debian's
// hunspell-fr), plus the author's personal words.
class HunspellSpellChecker final : public SpellChecker {
    Q_OBJECT
  public:
    // The environment variable naming the one folder to look for a dictionary in.
    static constexpr const char* DictionaryFolderVariable = "PELORAMA_DICTIONARY_DIR";
    // At most this many suggestions are asked of the dictionary.
    static constexpr int MaxSuggestions = 8;

    // A French dictionary's two files; `affix` ends in ".aff", `words` in ".dic".
    struct Dictionary {
        QString affix;
        QString words;
    };

    // Where dictionaries are looked for: the folder the variable names, or else the
    // system's usual folders.
    static QStringList dictionaryFolders();
    // The first French dictionary in those folders: fr_FR, then fr, then any other fr_*.
    static std::optional<Dictionary> findFrench(const QStringList& folders);
    // The personal list's usual place, in the user's data folder.
    static QString defaultPersonalListPath();

    // A checker with the French dictionary found in `folders`, or a NullSpellChecker
    // when none is there (or it cannot be read).
    static std::unique_ptr<SpellChecker> open(const QStringList& folders,
                                              const QString& personalListPath);
    // The same with the usual folders and personal list.
    static std::unique_ptr<SpellChecker> openDefault();

    HunspellSpellChecker(const Dictionary& dictionary, const QString& personalListPath);
    ~HunspellSpellChecker() override;

    bool available() const override { return m_usable; }
    bool isCorrect(const QString& word) const override;
    QStringList suggestions(const QString& word) const override;
    void addToPersonal(const QString& word) override;

    const PersonalWordList& personalWords() const { return m_personal; }

  private:
    // The word in the dictionary's encoding; nothing when it cannot be written in it.
    std::optional<std::string> encoded(const QString& word) const;
    QString decoded(const std::string& word) const;
    bool dictionaryKnows(const QString& word) const;

    std::unique_ptr<Hunspell> m_hunspell;
    QString m_encoding;
    bool m_usable = false;
    PersonalWordList m_personal;
    // Texts are checked again at each keystroke: answers are kept, up to a bound.
    mutable QHash<QString, bool> m_answers;
};
