#pragma once

#include <QString>

#include "frame/PeloramaError.h"

// An export that cannot be made for a reason the author can act on: a folder it must not
// touch, a missing or unusable template. The description is the one French line the
// author reads; nothing has been written.
class ExportRefused : public PeloramaError {
  public:
    enum class Kind { Folder, TemplateMissing, TemplateUnusable };

    ExportRefused(Kind kind, const QString& line,
                  std::source_location where = std::source_location::current())
        : PeloramaError(ErrNo::InvalidCall, QStringLiteral("Pelorama"), line, where),
          m_kind(kind) {}

    Kind kind() const { return m_kind; }

  private:
    Kind m_kind;
};
