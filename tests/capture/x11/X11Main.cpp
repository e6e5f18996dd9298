#include <gtest/gtest.h>

#include <QApplication>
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
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Pelorama"));
    ::testing::InitGoogleTest(&argc, argv);

    QTemporaryDir logDir;
    GestionErr::instance().setLogPath(logDir.filePath(QStringLiteral("PELORA.LOG")));
    StrictMessageBoxes strict;
    MessageBoxes::install(&strict);
    return RUN_ALL_TESTS();
}
