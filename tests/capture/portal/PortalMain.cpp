#include <cstdio>

#include "common/TestProgram.h"

// Run through run-with-private-bus: the session bus is ours alone, and no portal of the
// caller's desktop is on it.
int main(int argc, char** argv) {
    if (qEnvironmentVariable("PELORAMA_PRIVATE_BUS") != QLatin1String("1") ||
        qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS")) {
        std::puts("SKIP: no private session bus (run through run-with-private-bus)");
        return 77;
    }
    return runTestProgram(argc, argv);
}
