#include <cstdio>

#include "common/TestProgram.h"

// Run through run-with-atspi-bus: the session bus and the accessibility bus are ours alone.
int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS")) {
        std::puts("SKIP: no private session bus (run through run-with-atspi-bus)");
        return 77;
    }
    return runTestProgram(argc, argv);
}
