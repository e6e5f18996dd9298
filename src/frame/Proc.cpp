#include "frame/Proc.h"

QString Proc::traceName(Accessor accessor, const QString& name, const QStringList& args) {
    static const char* const prefixes[] = {"", "(Get)", "(Let)", "(Set)"};
    return QString::fromLatin1(prefixes[int(accessor)]) + name + QLatin1Char('(') +
           args.join(QStringLiteral(", ")) + QLatin1Char(')');
}

PeloramaError Proc::currentError() {
    try {
        throw;
    } catch (const PeloramaError& e) {
        return e;
    } catch (const std::bad_alloc&) {
        return PeloramaError(ErrNo::OutOfMemory, QStringLiteral("Pelorama"),
                             QStringLiteral("Mémoire insuffisante"));
    } catch (const std::exception& e) {
        return PeloramaError(ErrNo::Internal, QStringLiteral("Pelorama"),
                             QString::fromLocal8Bit(e.what()));
    } catch (...) {
        return PeloramaError(ErrNo::Internal, QStringLiteral("Pelorama"),
                             QStringLiteral("Erreur inconnue"));
    }
}
