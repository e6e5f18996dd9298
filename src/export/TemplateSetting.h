#pragma once

#include <QString>

// The HTML template the author chose, kept in the per-user settings ("Pelorama",
// section "Modèle", key "ScriptFile"). A stored empty value counts as a choice: the
// default applies only while nothing is stored.
class TemplateSetting {
  public:
    static QString read(const QString& defaultPath);
    static void store(const QString& path);
    // Whether a value, even empty, is stored.
    static bool isStored();
    static void remove();
};
