#pragma once

#include <QString>

// Where the running editor listens for `pelorama --capture`: a folder of the user's own,
// which no one else may enter, so that only the user can ask the editor for a slide.
class CaptureSocketFolder {
  public:
    // $XDG_RUNTIME_DIR/pelorama when the session has a runtime folder, else
    // /tmp/pelorama-<uid>.
    static QString path();
    // The socket inside it.
    static QString socketPath();

    // Creates the folder (mode 0700) when it is missing; the reason, in French, when the
    // folder cannot be made or is not safe to use; empty when it is ready.
    static QString prepare();
    // The reason the existing folder is not safe to use (missing, not a folder, someone
    // else's, open to others); empty when it is safe.
    static QString check();
};
