#include <gtest/gtest.h>

#include <QApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QPushButton>

#include "app/FrenchTranslations.h"

namespace {

// Qt's own dialogs speak French like the rest of the program.
TEST(FrenchTranslationsTest, QtsFileDialogSpeaksFrench) {
    FrenchTranslations french;
    ASSERT_TRUE(french.install(*QCoreApplication::instance()))
        << "qt6-translations-l10n gives qtbase_fr";
    QFileDialog dialog;
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    auto* buttons = dialog.findChild<QDialogButtonBox*>();
    ASSERT_NE(buttons, nullptr);
    EXPECT_EQ(buttons->button(QDialogButtonBox::Cancel)->text(), QStringLiteral("Annuler"));
    EXPECT_EQ(buttons->button(QDialogButtonBox::Save)->text(), QStringLiteral("&Enregistrer"));
    EXPECT_EQ(QCoreApplication::translate("QFileDialog", "&Save"), QStringLiteral("&Enregistrer"));
    // The type column of the file list: Qt asks these under a context the catalogue lacks.
    EXPECT_EQ(QCoreApplication::translate("QAbstractFileIconProvider", "Folder"),
              QStringLiteral("Dossier"));
    EXPECT_EQ(QCoreApplication::translate("QAbstractFileIconProvider", "%1 File").arg("PNG"),
              QStringLiteral("Fichier PNG"));
    QLocale::setDefault(QLocale::c());
}

}  // namespace
