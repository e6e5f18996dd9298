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
    QLocale::setDefault(QLocale::c());
}

}  // namespace
