#include <gtest/gtest.h>

#include <QApplication>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <cstdio>

#include "common/TestMessageBoxes.h"
#include "common/XvfbServer.h"
#include "frame/GestionErr.h"

// The tests talk to a real X server, ours alone: no test reaches the caller's desktop.
int main(int argc, char** argv) {
    XvfbServer xvfb;
    if (!xvfb.isRunning()) {
        std::puts("SKIP: Xvfb could not be started");
        return 77;
    }
    xvfb.useForQt();
    QStandardPaths::setTestModeEnabled(true);
    // Each test runs in its own process, several at once: each gets settings of its own so
    // that one test's choices never reach another.
    QTemporaryDir settingsDir;
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settingsDir.path());
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settingsDir.path());
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Pelorama"));
    ::testing::InitGoogleTest(&argc, argv);

    QTemporaryDir logDir;
    GestionErr::instance().setLogPath(logDir.filePath(QStringLiteral("PELORA.LOG")));
    StrictMessageBoxes strict;
    MessageBoxes::install(&strict);
    return RUN_ALL_TESTS();
}
