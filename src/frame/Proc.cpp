#include "frame/Proc.h"

QString Proc::traceName(Accessor accessor, const QString& name, const QStringList& args) {
    static const char* const prefixes[] = {"", "(Get)", "(Let)", "(Set)"};
    return QString::fromLatin1(prefixes[int(accessor)]) + name + QLatin1Char('(') +
           args.join(QStringLiteral(", ")) + QLatin1Char(')');
}

PeloramaError Proc::currentError() {
    return PeloramaError::current();
}
