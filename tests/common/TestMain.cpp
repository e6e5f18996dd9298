#include <gtest/gtest.h>

#include <QApplication>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "common/TestMessageBoxes.h"
#include "frame/GestionErr.h"
#include "frame/MessageBoxes.h"

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM",
            qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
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
