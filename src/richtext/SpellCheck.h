#pragma once

#include <QObject>
#include <QString>
#include <memory>

#include "richtext/SpellChecker.h"

// The spell checker the whole program shares, so that the texts on the slide, in the
// "Textes" pane and in the spelling dialog know the same words. It is a
// NullSpellChecker until the program installs one.
class SpellCheck : public QObject {
    Q_OBJECT
  public:
    static SpellCheck& instance();
    // The installed checker.
    static SpellChecker& checker() { return instance().current(); }

    SpellChecker& current() const { return *m_checker; }
    // Takes the checker; nullptr puts the null one back.
    void install(std::unique_ptr<SpellChecker> checker);

    // What the author reads when no French dictionary is installed.
    static QString unavailableMessage();

  signals:
    // Another checker, or words added to the one there: every text is checked again.
    void changed();

  private:
    SpellCheck();

    std::unique_ptr<SpellChecker> m_checker;
};
