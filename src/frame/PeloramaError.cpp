#include "frame/PeloramaError.h"

#include <new>
#include <utility>

PeloramaError::PeloramaError(qint32 number, QString source, QString description,
                             std::source_location where)
    : m_number(number),
      m_source(std::move(source)),
      m_description(std::move(description)),
      m_what(
          QStringLiteral("%1 (%2): %3").arg(m_number).arg(m_source, m_description).toStdString()),
      m_line(int(where.line())) {}

PeloramaError PeloramaError::current() {
    try {
        throw;
    } catch (const PeloramaError& e) {
        return e;
    } catch (const std::bad_alloc&) {
        return PeloramaError(ErrNo::OutOfMemory, QStringLiteral("Pelorama"),
                             QStringLiteral("Mémoire insuffisante"), {});
    } catch (const std::exception& e) {
        return PeloramaError(ErrNo::Internal, QStringLiteral("Pelorama"),
                             QString::fromLocal8Bit(e.what()), {});
    } catch (...) {
        return PeloramaError(ErrNo::Internal, QStringLiteral("Pelorama"),
                             QStringLiteral("Erreur inconnue"), {});
    }
}
