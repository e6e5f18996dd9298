#include "storage/FileDamage.h"

#include "storage/StgError.h"

FileDamage::FileDamage(QString part, QString detail, std::source_location where)
    : PeloramaError(
          StgError::DocfileCorrupt, QStringLiteral("Pelora.Storage"),
          detail.isEmpty() ? part : part + QStringLiteral(" (") + detail + QLatin1Char(')'), where),
      m_part(std::move(part)),
      m_detail(std::move(detail)) {}

QString FileDamage::toldFor(const QString& path) const {
    return path + QStringLiteral(" est endommagé : ") + m_part;
}
