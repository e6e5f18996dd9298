#pragma once

#include <QString>
#include <QStringList>
#include <exception>
#include <new>
#include <type_traits>
#include <utility>

#include "frame/GestionErr.h"
#include "frame/PeloramaError.h"

// One procedure under the error convention. Constructing it records the trace name in
// the ring; step() runs a numbered statement under the standard handling (Retry runs it
// again, Ignore goes on after it); resumeNext() runs one silently and reports the error
// number. Code that cannot fail stays plain, outside any step.
//
//     Proc proc("slides.Add", key, before);        // "slides.Add(k1, k2)"
//     proc.step(10, [&] { m_items.insert(...); });
class Proc {
  public:
    enum class Accessor { None, Get, Let, Set };

    template <typename... Args>
    explicit Proc(const QString& name, const Args&... args) : Proc(Accessor::None, name, args...) {}

    template <typename... Args>
    Proc(Accessor accessor, const QString& name, const Args&... args)
        : m_traceName(traceName(accessor, name, {argText(args)...})) {
        GestionErr::instance().PushCall(m_traceName);
    }

    // Runs f under the standard handling. Returns false when the author chose Ignore.
    template <typename F>
    bool step(int line, F&& f) {
        for (;;) {
            try {
                std::forward<F>(f)();
                return true;
            } catch (...) {
                if (GestionErr::instance().handle(currentError(), m_traceName, line) ==
                    GestionErr::Outcome::Ignore)
                    return false;
            }
        }
    }

    // A resume-next statement: skipped without log or dialog when it fails; returns the
    // error number (0 when it succeeded).
    template <typename F>
    qint32 resumeNext(F&& f) {
        try {
            std::forward<F>(f)();
            return 0;
        } catch (...) {
            return currentError().number();
        }
    }

    const QString& name() const { return m_traceName; }

    static QString traceName(Accessor accessor, const QString& name, const QStringList& args);
    static QString argText(const QString& v) { return v; }
    static QString argText(const char* v) { return QString::fromUtf8(v); }
    static QString argText(bool v) { return v ? QStringLiteral("Vrai") : QStringLiteral("Faux"); }
    template <typename T>
    requires std::is_arithmetic_v<T>
    static QString argText(T v) { return QString::number(v); }

    // The error being handled, as a PeloramaError whatever was thrown.
    static PeloramaError currentError();

  private:
    QString m_traceName;
};
