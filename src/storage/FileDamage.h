#pragma once

#include <QString>

#include "frame/PeloramaError.h"

// A file that is ours but cannot be read as it stands. `part` says in a few French words
// what a person would miss ("répertoire illisible", "image 3 illisible") and goes into
// the one line they read; `detail` says what exactly is wrong, for the error log only.
class FileDamage : public PeloramaError {
  public:
    FileDamage(QString part, QString detail,
               std::source_location where = std::source_location::current());

    const QString& part() const { return m_part; }
    const QString& detail() const { return m_detail; }
    // The one line the author reads: "PATH est endommagé : PART".
    QString toldFor(const QString& path) const;

  private:
    QString m_part;
    QString m_detail;
};
