#pragma once

#include <QString>
#include <chrono>

// `pelorama --capture`: asks the running editor, through its socket (CaptureRemote), for
// one slide. Blocking, with no event loop and no display: meant for a desktop shortcut.
class CaptureRequest {
  public:
    struct Outcome {
        int exitCode = 1;
        QString message;  // for standard error; empty when the slide was made
    };

    // The editor has `wait` to answer, the time a capture can take on a slow desktop.
    static Outcome send(const QString& socketPath,
                        std::chrono::milliseconds wait = std::chrono::seconds(15));
    // The same to the user's own editor.
    static Outcome send();

    static QString noEditor();
    static QString noAnswer();
};
