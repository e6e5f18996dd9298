#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include "richtext/FrenchWords.h"

// Tells the words of a French text the dictionary does not know and proposes others.
// Words come one at a time, as FrenchWords cuts them out of a text. A checker without
// a dictionary (available() false) knows every word and proposes nothing.
class SpellChecker : public QObject {
    Q_OBJECT
  public:
    ~SpellChecker() override = default;

    virtual bool available() const = 0;
    virtual bool isCorrect(const QString& word) const = 0;
    // The closest known words, best first; none for a correct word.
    virtual QStringList suggestions(const QString& word) const = 0;
    // The author's own word, known from now on and at the next start.
    virtual void addToPersonal(const QString& word) = 0;

    // The unknown words of a text, in order.
    QList<FrenchWords::Span> unknownWords(QStringView text) const;

  signals:
    // Words the checker knows changed: texts already checked must be checked again.
    void wordsChanged();
};

// What checks when no dictionary is installed: every word is fine.
class NullSpellChecker final : public SpellChecker {
    Q_OBJECT
  public:
    bool available() const override { return false; }
    bool isCorrect(const QString&) const override { return true; }
    QStringList suggestions(const QString&) const override { return {}; }
    void addToPersonal(const QString&) override {}
};
