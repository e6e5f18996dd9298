#pragma once

#include <QString>
#include <QStringList>
#include <source_location>
#include <type_traits>

// Records a procedure's trace name in the error log's ring of recent calls. The name
// comes from the code itself: in Slides::Add,
//
//     Trace trace(key, before);     // records "slides.Add(k1, k2)"
//
// A setter (setDescription) is recorded as the property it writes: "(Let)Tour.description(…)".
// Arguments with a text form (text, numbers, true/false) are listed; leave objects out.
class TraceName {
  public:
    static QString of(const std::source_location& where, const QStringList& args);
    // "Slides::Add" -> "slides.Add": the class (or namespace) and procedure of a function
    // signature as the compiler writes it, with the program's own spelling of the class.
    static QString procedureOf(const char* functionSignature);

    static QString argText(const QString& v) { return v; }
    static QString argText(const char* v) { return QString::fromUtf8(v); }
    static QString argText(bool v) { return v ? QStringLiteral("Vrai") : QStringLiteral("Faux"); }
    template <typename T>
    requires std::is_arithmetic_v<T>
    static QString argText(T v) { return QString::number(v); }
};

// Puts a name in the ring (GestionErr::PushCall).
void traceRecord(const QString& name);

template <typename... Args>
class Trace {
  public:
    explicit Trace(const Args&... args,
                   std::source_location where = std::source_location::current())
        : m_name(TraceName::of(where, {TraceName::argText(args)...})) {
        traceRecord(m_name);
    }

    const QString& name() const { return m_name; }

  private:
    QString m_name;
};

template <typename... Args>
Trace(const Args&...) -> Trace<Args...>;
