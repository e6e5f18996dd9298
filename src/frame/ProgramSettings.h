#pragma once

#include <QSettings>

// The program's per-user settings, where each session finds what the last one kept.
class ProgramSettings {
  public:
    static QSettings open() {
        return QSettings(QStringLiteral("Pelorama"), QStringLiteral("Pelorama"));
    }
};
