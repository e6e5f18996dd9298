#pragma once

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "richtext/HunspellSpellChecker.h"
#include "richtext/SpellCheck.h"

// The system's French dictionary with a personal list of the test's own, installed as the
// program's checker for the test's length; the null checker comes back after it.
class FrenchSpelling {
  public:
    FrenchSpelling() {
        SpellCheck::instance().install(
            HunspellSpellChecker::open(HunspellSpellChecker::dictionaryFolders(), personalList()));
        EXPECT_TRUE(SpellCheck::checker().available()) << "hunspell-fr is not installed";
    }
    ~FrenchSpelling() { SpellCheck::instance().install(nullptr); }
    FrenchSpelling(const FrenchSpelling&) = delete;
    FrenchSpelling& operator=(const FrenchSpelling&) = delete;

    QString personalList() const { return m_dir.filePath(QStringLiteral("personnel.txt")); }

  private:
    QTemporaryDir m_dir;
};
