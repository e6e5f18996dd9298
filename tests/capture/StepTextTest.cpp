#include <gtest/gtest.h>

#include "capture/StepText.h"

namespace {

struct Case {
    AccessibleRole role;
    QString name;
    QString expected;
};

void PrintTo(const Case& c, std::ostream* os) {
    *os << int(c.role) << " \"" << c.name.toStdString() << '"';
}

class StepTextSentence : public ::testing::TestWithParam<Case> {};

TEST_P(StepTextSentence, IsWrittenForTheRoleAndName) {
    EXPECT_EQ(StepText::sentence(GetParam().role, GetParam().name), GetParam().expected);
}

using R = AccessibleRole;

// One line per kind of control, then what a name may carry that the sentence must not.
INSTANTIATE_TEST_SUITE_P(
    Roles, StepTextSentence,
    ::testing::Values(Case{R::PushButton, "Enregistrer", "Cliquez sur le bouton « Enregistrer »"},
                      Case{R::Menu, "Fichier", "Cliquez sur le menu « Fichier »"},
                      Case{R::MenuItem, "Ouvrir…", "Choisissez « Ouvrir… » dans le menu"},
                      Case{R::CheckBox, "Afficher la grille", "Cochez « Afficher la grille »"},
                      Case{R::PageTab, "Général", "Cliquez sur l'onglet « Général »"},
                      Case{R::Link, "Aide", "Cliquez sur le lien « Aide »"},
                      Case{R::TextField, "Nom", "Cliquez dans le champ « Nom »"},
                      Case{R::Other, "Carte", "Cliquez sur « Carte »"},
                      // Roles used only to choose among objects read as any other.
                      Case{R::MenuBar, "Barre", "Cliquez sur « Barre »"},
                      Case{R::Label, "Titre", "Cliquez sur « Titre »"}));

INSTANTIATE_TEST_SUITE_P(
    Names, StepTextSentence,
    ::testing::Values(
        // Nothing to say: no sentence at all rather than "« »".
        Case{R::PushButton, "", ""}, Case{R::PushButton, "   \t\n ", ""},
        Case{R::MenuItem, "\tCtrl+O", ""},
        // White space trimmed and collapsed, line breaks included.
        Case{R::PushButton, "  Enregistrer \n sous  ",
             "Cliquez sur le bouton « Enregistrer sous »"},
        Case{R::PushButton, QString::fromUtf8("Valider\u00A0 "),
             "Cliquez sur le bouton « Valider »"},
        // Mnemonic markers go; a real "&" stays.
        Case{R::Menu, "&Fichier", "Cliquez sur le menu « Fichier »"},
        Case{R::PushButton, "Enre&gistrer", "Cliquez sur le bouton « Enregistrer »"},
        Case{R::PushButton, "Tom & Jerry", "Cliquez sur le bouton « Tom & Jerry »"},
        Case{R::PushButton, "Copier && coller", "Cliquez sur le bouton « Copier & coller »"},
        Case{R::Menu, "Fichier (&F)", "Cliquez sur le menu « Fichier »"},
        // Keyboard shortcuts shown after the name go.
        Case{R::MenuItem, "Ouvrir…\tCtrl+O", "Choisissez « Ouvrir… » dans le menu"},
        Case{R::MenuItem, "Enregistrer sous    Ctrl+Maj+S",
             "Choisissez « Enregistrer sous » dans le menu"},
        Case{R::MenuItem, "Aide  F1", "Choisissez « Aide » dans le menu"},
        Case{R::PushButton, "Enregistrer (Ctrl+S)", "Cliquez sur le bouton « Enregistrer »"},
        // ...but words that only look like one stay.
        Case{R::PushButton, "Ctrl+S", "Cliquez sur le bouton « Ctrl+S »"},
        Case{R::PushButton, "Touche (Maj)", "Cliquez sur le bouton « Touche (Maj) »"},
        // Control characters and text direction overrides from another program.
        Case{R::Link, QString::fromUtf8("A\u0007ide\u202E"), "Cliquez sur le lien « A ide »"},
        // Placeholders in the name are text, not something to fill in.
        Case{R::Other, "%1 %2", "Cliquez sur « %1 %2 »"}));

TEST(StepTextName, LongNamesAreCutAtAWordWithAnEllipsis) {
    QString words;
    while (words.size() < 200) words += QStringLiteral("mot%1 ").arg(words.size());
    const QString cut = StepText::cleanName(words);
    EXPECT_LE(cut.size(), StepText::MaxNameLength);
    EXPECT_TRUE(cut.endsWith(QStringLiteral("…")));
    const QString kept = cut.chopped(1);
    EXPECT_TRUE(words.startsWith(kept + u' ')) << cut.toStdString();
}

TEST(StepTextName, ALongWordIsCutWhereTheLimitFalls) {
    const QString word(300, u'x');
    EXPECT_EQ(StepText::cleanName(word),
              QString(StepText::MaxNameLength - 1, u'x') + QStringLiteral("…"));
}

TEST(StepTextName, ANameAtTheLimitStaysWhole) {
    const QString name(StepText::MaxNameLength, u'y');
    EXPECT_EQ(StepText::cleanName(name), name);
}

TEST(StepTextName, ACutNeverSplitsACharacter) {
    // Characters outside the basic plane take two UTF-16 units; the cut falls between two.
    QString name = QString(StepText::MaxNameLength - 2, u'a');
    for (int i = 0; i < 10; ++i) name += QString::fromUtf8("\U0001F600");
    const QString cut = StepText::cleanName(name);
    EXPECT_LE(cut.size(), StepText::MaxNameLength);
    EXPECT_FALSE(cut.chopped(1).back().isHighSurrogate());
    EXPECT_TRUE(cut.toUtf8().isValidUtf8());
}

TEST(StepTextName, AHugeNameFromTheDesktopIsCut) {
    const QString huge = QString(100000, u' ') + QString(100000, u'z') + QStringLiteral("\tCtrl+Z");
    EXPECT_EQ(StepText::cleanName(huge),
              QString(StepText::MaxNameLength - 1, u'z') + QStringLiteral("…"));
}

}  // namespace
