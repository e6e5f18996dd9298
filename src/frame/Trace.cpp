#include "frame/Trace.h"

#include <QHash>

#include "frame/GestionErr.h"

void traceRecord(const QString& name) {
    GestionErr::instance().PushCall(name);
}

QString TraceName::procedureOf(const char* functionSignature) {
    const QString signature = QString::fromUtf8(functionSignature);
    // The parameter list starts at the first parenthesis outside template arguments.
    int depth = 0;
    qsizetype open = -1;
    for (qsizetype i = 0; i < signature.size(); ++i) {
        const QChar c = signature[i];
        if (c == QLatin1Char('<'))
            ++depth;
        else if (c == QLatin1Char('>'))
            --depth;
        else if (c == QLatin1Char('(') && depth == 0) {
            open = i;
            break;
        }
    }
    QString qualified = open < 0 ? signature : signature.left(open);
    // The return type, if any, ends at the last space outside template arguments.
    depth = 0;
    for (qsizetype i = qualified.size() - 1; i >= 0; --i) {
        const QChar c = qualified[i];
        if (c == QLatin1Char('>'))
            ++depth;
        else if (c == QLatin1Char('<'))
            --depth;
        else if (c == QLatin1Char(' ') && depth == 0) {
            qualified = qualified.mid(i + 1);
            break;
        }
    }
    QStringList parts = qualified.split(QStringLiteral("::"), Qt::SkipEmptyParts);
    while (parts.size() > 2) parts.removeFirst();
    if (parts.size() == 2) {
        QString& owner = parts[0];
        if (owner == QLatin1String("Slides") || owner == QLatin1String("Slide") ||
            owner == QLatin1String("CursorImages"))
            owner[0] = owner[0].toLower();
        return parts.join(QLatin1Char('.'));
    }
    return parts.isEmpty() ? signature : parts.first();
}

namespace {

// "(Let)Tour.description" or "slides.Add": worked out once for each function that traces,
// since a tour of a thousand slides makes thousands of traced calls as it opens.
QString procedurePart(const char* function) {
    thread_local QHash<const char*, QString> known;
    if (const auto found = known.constFind(function); found != known.constEnd()) return *found;
    QString procedure = TraceName::procedureOf(function);
    QString prefix;
    // setDescription writes the property "description".
    const qsizetype dot = procedure.lastIndexOf(QLatin1Char('.'));
    const QString own = procedure.mid(dot + 1);
    if (own.size() > 3 && own.startsWith(QLatin1String("set")) && own[3].isUpper()) {
        prefix = QStringLiteral("(Let)");
        QString property = own.mid(3);
        if (property.size() > 1 && property[1].isLower()) property[0] = property[0].toLower();
        procedure = procedure.left(dot + 1) + property;
    }
    return *known.insert(function, prefix + procedure);
}

}  // namespace

QString TraceName::of(const std::source_location& where, const QStringList& args) {
    return procedurePart(where.function_name()) + QLatin1Char('(') +
           args.join(QStringLiteral(", ")) + QLatin1Char(')');
}
