#pragma once

#include <QString>

// The author's choice of capture key, kept in the program's settings (section
// "Capture", entry "Touche"), and read each time capture mode starts.
class CaptureKeySetting {
  public:
    static inline const QString DefaultKey = QStringLiteral("Print");

    // The key's X name ("Print", "Pause", "F12"...); the default when none is set.
    static QString keyName();
    // A key name as a message quotes it: on one line, and cut to MaxQuoted characters
    // (the last one an ellipsis) so that a name damaged by hand cannot stretch the box.
    static QString quoted(const QString& name);
    static constexpr qsizetype MaxQuoted = 40;
    static void setKeyName(const QString& name);
    // The settings file, as the author finds it on disk.
    static QString fileName();
};
