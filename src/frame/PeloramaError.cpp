#include "frame/PeloramaError.h"

#include <utility>

PeloramaError::PeloramaError(qint32 number, QString source, QString description,
                             std::source_location where)
    : m_number(number),
      m_source(std::move(source)),
      m_description(std::move(description)),
      m_what(
          QStringLiteral("%1 (%2): %3").arg(m_number).arg(m_source, m_description).toStdString()),
      m_line(int(where.line())) {}
