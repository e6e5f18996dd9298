#pragma once

#include <QString>

#include "frame/PeloramaError.h"

// A file operation the system refused, with its reason in French words a person can act
// on ("permission refusée", "disque plein"). The description adds the path, for the log.
class FileSystemError : public PeloramaError {
  public:
    FileSystemError(int errnum, const QString& path,
                    std::source_location where = std::source_location::current());

    int errnum() const { return m_errnum; }
    const QString& reason() const { return m_reason; }
    const QString& path() const { return m_path; }

    // The same failure told with the path the author knows: a path in or at `hidden` (a
    // file or folder written aside) is put back under `known`.
    FileSystemError seenAs(const QString& hidden, const QString& known) const;

    // The French reason for a system error number, with a plain fallback for the rare ones.
    static QString reasonFor(int errnum);

  private:
    int m_errnum;
    QString m_reason;
    QString m_path;
};
