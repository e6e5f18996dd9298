#pragma once

#include <memory>

#include "frame/Dialogs.h"

// Chooses the program's dialogs: Qt's, unless the environment variable PELORAMA_DIALOGS
// asks for "null" (every question cancelled) or "scripted:FILE" (answers read from FILE,
// see ScriptedDialogs).
class DialogBackend {
  public:
    static std::unique_ptr<Dialogs> create();
};
