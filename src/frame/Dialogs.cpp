#include "frame/Dialogs.h"

namespace {
Dialogs* installed = nullptr;
}  // namespace

Dialogs& Dialogs::current() {
    static NullDialogs none;
    return installed ? *installed : none;
}

void Dialogs::install(Dialogs* dialogs) {
    installed = dialogs;
}

QStringList Dialogs::nameFilters(const QString& filter) {
    QStringList result;
    const QStringList parts = filter.split(QLatin1Char('|'));
    for (qsizetype i = 0; i < parts.size(); i += 2) {
        const QString description = parts.at(i).trimmed();
        if (i + 1 >= parts.size()) {
            if (!description.isEmpty()) result << description;
            break;
        }
        const QString pattern = parts.at(i + 1).trimmed();
        QStringList patterns;
        for (const QString& one : pattern.split(QLatin1Char(';'), Qt::SkipEmptyParts))
            if (!one.trimmed().isEmpty()) patterns << one.trimmed();
        const QString spaced = patterns.join(QLatin1Char(' '));
        if (description.isEmpty() && spaced.isEmpty()) continue;
        const QString listed = QLatin1Char('(') + spaced + QLatin1Char(')');
        const QString asGiven = QLatin1Char('(') + pattern + QLatin1Char(')');
        if (description.endsWith(listed))
            result << description;
        else if (description.endsWith(asGiven))
            result << description.chopped(asGiven.size()).trimmed() + QLatin1Char(' ') + listed;
        else if (description.isEmpty())
            result << listed;
        else
            result << description + QLatin1Char(' ') + listed;
    }
    return result;
}
