#include <gtest/gtest.h>

#include "capture/CaptureModeSettings.h"
#include "frame/ProgramSettings.h"

namespace {

const QString Key = QStringLiteral("Capture/ZoneCapture");

TEST(CaptureModeSettingsTest, TheCapturedRegionIsKeptAndAnythingElseReadsAsNone) {
    ProgramSettings::open().remove(Key);
    EXPECT_EQ(CaptureModeSettings::capturedRegion(), std::nullopt);

    // A screen left of the main one has negative places.
    for (const QRect region : {QRect(10, 20, 640, 480), QRect(-1280, -40, 800, 600)}) {
        CaptureModeSettings::setCapturedRegion(region);
        EXPECT_EQ(CaptureModeSettings::capturedRegion(), region);
    }
    EXPECT_EQ(ProgramSettings::open().value(Key).toString(), "-1280,-40,800,600");

    // As QSettings reads the value written by hand.
    ProgramSettings::open().setValue(Key, QStringList{"5", " 6", "100", "80"});
    EXPECT_EQ(CaptureModeSettings::capturedRegion(), QRect(5, 6, 100, 80));

    for (const char* stored :
         {"", "1,2,3", "1,2,3,4,5", "a,b,c,d", "0,0,0,10", "0,0,10,-5", "99999999,0,10,10"}) {
        ProgramSettings::open().setValue(Key, stored);
        EXPECT_EQ(CaptureModeSettings::capturedRegion(), std::nullopt) << stored;
    }
    ProgramSettings::open().remove(Key);
}

}  // namespace
