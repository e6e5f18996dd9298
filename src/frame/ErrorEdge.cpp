#include "frame/ErrorEdge.h"

#include "frame/GestionErr.h"
#include "frame/PeloramaError.h"
#include "frame/Trace.h"

bool ErrorEdge::run(const std::function<void()>& command, std::source_location where) {
    return run(QString(), command, where);
}

bool ErrorEdge::run(const QString& arguments, const std::function<void()>& command,
                    std::source_location where) {
    const QString traceName =
        TraceName::of(where, arguments.isEmpty() ? QStringList() : QStringList{arguments});
    for (;;) {
        traceRecord(traceName);
        try {
            command();
            return true;
        } catch (...) {
            const PeloramaError error = PeloramaError::current();
            const int line = error.line() > 0 ? error.line() : int(where.line());
            if (GestionErr::instance().handle(error, traceName, line) ==
                GestionErr::Outcome::Ignore)
                return false;
        }
    }
}

qint32 ErrorEdge::quietly(const std::function<void()>& f) {
    try {
        f();
        return 0;
    } catch (...) {
        return PeloramaError::current().number();
    }
}

bool ErrorEdge::logOnly(const std::function<void()>& f, std::source_location where) {
    try {
        f();
        return true;
    } catch (...) {
        const PeloramaError error = PeloramaError::current();
        GestionErr::instance().LogFailure(error, TraceName::of(where, {}),
                                          error.line() > 0 ? error.line() : int(where.line()));
        return false;
    }
}
