#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QWidget>
#include <QtTest/QTest>

#include "app/frmSysTray.h"

namespace {

class frmSysTrayTest : public ::testing::Test {
  protected:
    QIcon icon() {
        QPixmap pixmap(16, 16);
        pixmap.fill(Qt::red);
        return QIcon(pixmap);
    }
    frmSysTray tray{icon()};
    QSignalSpy downs{&tray, &frmSysTray::SysTrayMouseDown};
};

TEST_F(frmSysTrayTest, ShowsTheIconWithTheProgramsNameUntilItGoes) {
    auto* owned = new frmSysTray(icon());
    const QPointer<QSystemTrayIcon> shown = owned->trayIcon();
    EXPECT_TRUE(shown->isVisible());
    EXPECT_EQ(shown->toolTip(), "Pelorama");
    EXPECT_FALSE(shown->icon().isNull());
    delete owned;
    EXPECT_FALSE(shown);
}

TEST_F(frmSysTrayTest, TheLeftButtonReportsOnceItIsReleased) {
    QWidget somewhere;
    somewhere.resize(50, 50);
    somewhere.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&somewhere));

    QTest::mousePress(&somewhere, Qt::LeftButton, {}, QPoint(10, 10));
    emit tray.trayIcon()->activated(QSystemTrayIcon::Trigger);
    EXPECT_EQ(downs.count(), 0);
    QCoreApplication::processEvents();
    EXPECT_EQ(downs.count(), 0);
    QTest::mouseRelease(&somewhere, Qt::LeftButton, {}, QPoint(10, 10));
    ASSERT_TRUE(downs.wait(1000));
    ASSERT_EQ(downs.count(), 1);
    EXPECT_EQ(downs[0][0].toInt(), 1);

    // A notification area that reports the click after the release.
    emit tray.trayIcon()->activated(QSystemTrayIcon::Trigger);
    ASSERT_TRUE(downs.wait(1000));
    ASSERT_EQ(downs.count(), 2);
    EXPECT_EQ(downs[1][0].toInt(), 1);
}

TEST_F(frmSysTrayTest, TheRightButtonReportsAsItGoesDownAndOtherClicksNotAtAll) {
    emit tray.trayIcon()->activated(QSystemTrayIcon::DoubleClick);
    emit tray.trayIcon()->activated(QSystemTrayIcon::MiddleClick);
    emit tray.trayIcon()->activated(QSystemTrayIcon::Context);
    ASSERT_TRUE(downs.wait(1000));
    ASSERT_EQ(downs.count(), 1);
    EXPECT_EQ(downs[0][0].toInt(), 2);
}

}  // namespace
