#include <gtest/gtest.h>

#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <optional>

#include "editor/DisplayTimeDialog.h"

namespace {

template <typename Widget>
Widget* child(const QDialog& dialog, const char* name) {
    auto* widget = dialog.findChild<Widget*>(QString::fromLatin1(name));
    EXPECT_NE(widget, nullptr) << name;
    return widget;
}

TEST(DisplayTimeDialogTest, ShowsAndGivesBackTheTimeItOpensOn) {
    struct Case {
        std::optional<int> initial;
        std::optional<int> expected;
        const char* text;  // the spin box as the author reads it
    };
    const Case cases[] = {
        {std::nullopt, std::nullopt, "5,0 s"},
        {500, 500, "0,5 s"},
        {2500, 2500, "2,5 s"},
        {600'000, 600'000, "600,0 s"},
        // Finer than the tenths shown: kept while the author leaves it.
        {2345, 2345, "2,3 s"},
        // Out of the range a slide may hold: brought to its nearest end.
        {100, 500, "0,5 s"},
        {10'000'000, 600'000, "600,0 s"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.initial.value_or(-1));
        const DisplayTimeDialog dialog(c.initial);
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Durée de la vue"));
        EXPECT_EQ(child<QRadioButton>(dialog, "automatic")->isChecked(), !c.initial);
        EXPECT_EQ(child<QRadioButton>(dialog, "fixed")->isChecked(), c.initial.has_value());
        auto* seconds = child<QDoubleSpinBox>(dialog, "seconds");
        EXPECT_EQ(seconds->isEnabled(), c.initial.has_value());
        EXPECT_EQ(seconds->text(), QString::fromUtf8(c.text));
        EXPECT_EQ(dialog.displayTime(), c.expected);
    }
}

TEST(DisplayTimeDialogTest, TheAuthorTypesSecondsWithADecimalComma) {
    DisplayTimeDialog dialog(std::nullopt);
    child<QRadioButton>(dialog, "fixed")->click();
    auto* seconds = child<QDoubleSpinBox>(dialog, "seconds");
    ASSERT_TRUE(seconds->isEnabled());
    auto* edit = seconds->findChild<QLineEdit*>();
    ASSERT_NE(edit, nullptr);
    edit->selectAll();
    QTest::keyClicks(edit, QStringLiteral("2,5"));
    EXPECT_EQ(dialog.displayTime(), 2500);

    child<QRadioButton>(dialog, "automatic")->click();
    EXPECT_FALSE(seconds->isEnabled());
    EXPECT_EQ(dialog.displayTime(), std::nullopt);
}

TEST(DisplayTimeDialogTest, StepsByHalfSecondsWithinItsRange) {
    const DisplayTimeDialog dialog(1000);
    auto* seconds = child<QDoubleSpinBox>(dialog, "seconds");
    seconds->stepUp();
    EXPECT_EQ(dialog.displayTime(), 1500);
    seconds->setValue(1.0);
    EXPECT_EQ(dialog.displayTime(), 1000);
    seconds->setValue(600);
    seconds->stepUp();
    EXPECT_EQ(dialog.displayTime(), 600'000);
    seconds->setValue(0.5);
    seconds->stepDown();
    EXPECT_EQ(dialog.displayTime(), 500);
}

TEST(DisplayTimeDialogTest, ButtonsSayOkAndAnnuler) {
    const DisplayTimeDialog dialog(std::nullopt);
    auto* buttons = child<QDialogButtonBox>(dialog, "buttons");
    EXPECT_EQ(buttons->button(QDialogButtonBox::Ok)->text(), QStringLiteral("OK"));
    EXPECT_EQ(buttons->button(QDialogButtonBox::Cancel)->text(), QStringLiteral("Annuler"));
}

}  // namespace
