#include <gtest/gtest.h>

#include <QLabel>
#include <QSpinBox>

#include "editor/HiddenAreaDialog.h"

namespace {

TEST(HiddenAreaDialogTest, ShowsAndGivesBackTheSquareSizeAndKeepsTheArea) {
    struct Case {
        int initial;
        int expected;
    };
    // Sizes out of range, as a damaged file may hold, come back within it.
    const Case cases[] = {{12, 12}, {2, 2}, {100, 100}, {1, 2}, {-7, 2}, {500, 100}};
    const QRect area(15, 25, 200, 40);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.initial);
        const HiddenAreaDialog dialog({area, c.initial});
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Zone masquée"));
        EXPECT_EQ(dialog.findChild<QSpinBox*>(QStringLiteral("blockSize"))->value(), c.expected);
        EXPECT_EQ(dialog.hiddenArea(), (SlideExtras::HiddenArea{area, c.expected}));
    }
}

TEST(HiddenAreaDialogTest, ANewAreaOffersTheDefaultSizeAndSaysWhatIsKept) {
    HiddenAreaDialog dialog(SlideExtras::HiddenArea{});
    auto* size = dialog.findChild<QSpinBox*>(QStringLiteral("blockSize"));
    EXPECT_EQ(size->value(), SlideExtras::HiddenArea::DefaultBlockSize);
    size->setValue(30);
    EXPECT_EQ(dialog.hiddenArea().blockSize, 30);
    EXPECT_EQ(dialog.findChild<QLabel*>(QStringLiteral("explanation"))->text(),
              QStringLiteral("La capture garde ses pixels ; toutes les sorties montrent la zone "
                             "pixelisée."));
}

}  // namespace
