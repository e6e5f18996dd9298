#pragma once

// Whether the slide viewer scales the slide down to fit the window, kept in the
// program's settings (section "Affichage", entry "AjusterFenetre") from one session to
// the next. Off until the author turns it on.
class FitToWindowSetting {
  public:
    static bool enabled();
    static void setEnabled(bool on);
};
