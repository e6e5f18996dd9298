#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "common/TestMessageBoxes.h"
#include "frame/GestionErr.h"
#include "frame/MessageBoxes.h"

// The body of every test program's main, once its display is chosen: the application,
// and nothing a test does reaching the user's own settings, log or screen.
inline int runTestProgram(int argc, char** argv) {
    QStandardPaths::setTestModeEnabled(true);
    // Each test runs in its own process, several at once: each gets settings of its own so
    // that one test's choices never reach another.
    QTemporaryDir settingsDir;
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settingsDir.path());
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settingsDir.path());
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Pelorama"));
    ::testing::InitGoogleTest(&argc, argv);

    // No test may reach a real dialog or write the real log: an unexpected message box
    // fails the test that raised it.
    QTemporaryDir logDir;
    GestionErr::instance().setLogPath(logDir.filePath(QStringLiteral("PELORA.LOG")));
    StrictMessageBoxes strict;
    MessageBoxes::install(&strict);
    return RUN_ALL_TESTS();
}
