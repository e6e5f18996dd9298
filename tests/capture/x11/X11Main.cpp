#include <cstdio>

#include "common/TestProgram.h"
#include "common/XvfbServer.h"

// The tests talk to a real X server, ours alone: no test reaches the caller's desktop.
int main(int argc, char** argv) {
    XvfbServer xvfb;
    if (!xvfb.isRunning()) {
        std::puts("SKIP: Xvfb could not be started");
        return 77;
    }
    xvfb.useForQt();
    return runTestProgram(argc, argv);
}
