#pragma once

#include <gtest/gtest.h>

#include "frame/ScriptedDialogs.h"

// The program's file, colour and font questions answered from a script for the length
// of a test. A question beyond the script, or of another kind than scripted, fails the
// test and is cancelled. Installs itself and puts back what was there before.
class TestDialogs final : public ScriptedDialogs {
  public:
    TestDialogs() : m_previous(&Dialogs::current()) {
        setUnscriptedHandler([](const QString& what) { ADD_FAILURE() << what.toStdString(); });
        Dialogs::install(this);
    }
    ~TestDialogs() override { Dialogs::install(m_previous); }
    TestDialogs(const TestDialogs&) = delete;
    TestDialogs& operator=(const TestDialogs&) = delete;

  private:
    Dialogs* m_previous;
};
