#pragma once

#include <QString>
#include <exception>
#include <source_location>
#include <string>

// A run-time error as the error convention sees it: a signed 32-bit number,
// the component that raised it and a French description for the author. It also keeps
// the line that raised it, which the error log quotes.
class PeloramaError : public std::exception {
  public:
    PeloramaError(qint32 number, QString source, QString description,
                  std::source_location where = std::source_location::current());

    qint32 number() const { return m_number; }
    const QString& source() const { return m_source; }
    const QString& description() const { return m_description; }
    const char* what() const noexcept override { return m_what.c_str(); }
    // The source line that raised the error; 0 when unknown.
    int line() const { return m_line; }

    // Inside a catch block: the exception being handled, as a PeloramaError whatever was
    // thrown (memory shortage, a library's exception, anything else).
    static PeloramaError current();

  private:
    qint32 m_number;
    QString m_source;
    QString m_description;
    std::string m_what;
    int m_line;
};

// Error numbers the program raises or reports. Values never change: logs quote them.
namespace ErrNo {
inline constexpr qint32 InvalidCall = 5;  // invalid procedure call or argument
inline constexpr qint32 OutOfMemory = 7;
inline constexpr qint32 SubscriptOutOfRange = 9;  // missing position
inline constexpr qint32 FileNotFound = 53;
inline constexpr qint32 BadFileMode = 54;
inline constexpr qint32 DiskFull = 61;
inline constexpr qint32 PermissionDenied = 70;
inline constexpr qint32 PathNotFound = 76;
inline constexpr qint32 InvalidPropertyValue = 380;
inline constexpr qint32 CannotSetAtRunTime = 382;
inline constexpr qint32 ReadOnlyProperty = 383;
inline constexpr qint32 CannotSetAtDesignTime = 387;
inline constexpr qint32 KeyAlreadyExists = 457;
inline constexpr qint32 InvalidPicture = 481;
inline constexpr qint32 NewerFileVersion = qint32(0x80040201);
// The tour's file was written over by another program since it was opened: the author
// reopens it. Told in one line, not as a fault.
inline constexpr qint32 FileChanged = qint32(0x80040202);
// A picture stored in the tour's file cannot be read: nothing the author can retry.
// Told in one line, not as a fault.
inline constexpr qint32 DamagedPicture = qint32(0x80040203);
inline constexpr qint32 Internal = 51;
}  // namespace ErrNo
