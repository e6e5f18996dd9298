#pragma once

// Before the screen is read, the windows of ours just hidden must have left it: a
// compositor takes them off a little later.
class StepAside {
  public:
    // How long that takes, generously.
    static constexpr int DefaultMs = 250;

    // Runs the event loop, without user input, for `ms` milliseconds.
    static void wait(int ms = DefaultMs);
};
