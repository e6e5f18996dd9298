#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QColorDialog>
#include <QPushButton>
#include <QSpinBox>
#include <QTimer>

#include "editor/HighlightDialog.h"

namespace {

QPushButton* colorButton(const QDialog& dialog) {
    return dialog.findChild<QPushButton*>(QStringLiteral("color"));
}

// Clicks the colour button and answers the colour dialog it opens.
void pickColor(const HighlightDialog& dialog, const QColor& color, bool accept) {
    bool answered = false;
    QTimer::singleShot(0, [&] {
        auto* picker = qobject_cast<QColorDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(picker, nullptr);
        picker->setCurrentColor(color);
        accept ? picker->accept() : picker->reject();
        answered = true;
    });
    colorButton(dialog)->click();
    EXPECT_TRUE(answered);
}

TEST(HighlightDialogTest, ShowsAndGivesBackTheFrameAndKeepsTheArea) {
    struct Case {
        SlideExtras::Highlight initial;
        int shownThickness;
    };
    const QRect area(5, 6, 70, 80);
    // Thicknesses out of range, as a damaged file may hold, come back within it.
    const Case cases[] = {
        {{area, 0x0000FF, 3, false}, 3},   {{area, 0x00FF8040, 20, true}, 20},
        {{area, 0x123456, 1, true}, 1},    {{area, 0x00FF00, 0, false}, 1},
        {{area, 0x00FF00, 99, false}, 20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.initial.thickness);
        const HighlightDialog dialog(c.initial);
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Cadre"));
        EXPECT_EQ(dialog.findChild<QSpinBox*>(QStringLiteral("thickness"))->value(),
                  c.shownThickness);
        EXPECT_EQ(dialog.findChild<QCheckBox*>(QStringLiteral("dimOutside"))->isChecked(),
                  c.initial.dimOutside);
        SlideExtras::Highlight expected = c.initial;
        expected.thickness = c.shownThickness;
        EXPECT_EQ(dialog.highlight(), expected);
    }
}

TEST(HighlightDialogTest, TheColourDialogChangesTheColourOnlyWhenAccepted) {
    const HighlightDialog dialog(SlideExtras::Highlight{});
    pickColor(dialog, QColor(0x40, 0x80, 0xFF), false);
    EXPECT_EQ(dialog.highlight().color, 0x0000FF);

    pickColor(dialog, QColor(0x40, 0x80, 0xFF), true);
    EXPECT_EQ(dialog.highlight().color, 0x00FF8040);  // stored as 0x00BBGGRR
    const QImage swatch = colorButton(dialog)->icon().pixmap(24, 14).toImage();
    EXPECT_EQ(swatch.pixelColor(12, 7), QColor(0x40, 0x80, 0xFF));
}

TEST(HighlightDialogTest, ThicknessAndDimmingFollowTheWidgets) {
    const HighlightDialog dialog(SlideExtras::Highlight{});
    dialog.findChild<QSpinBox*>(QStringLiteral("thickness"))->setValue(8);
    dialog.findChild<QCheckBox*>(QStringLiteral("dimOutside"))->click();
    EXPECT_EQ(dialog.highlight(), (SlideExtras::Highlight{{}, 0x0000FF, 8, true}));
}

}  // namespace
