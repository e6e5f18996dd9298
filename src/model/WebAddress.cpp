#include "model/WebAddress.h"

#include <QUrl>

QString WebAddress::refusal(const QString& address) {
    const QString trimmed = address.trimmed();
    if (trimmed.isEmpty()) return QStringLiteral("l'adresse est vide.");
    if (trimmed.size() > MaxLength)
        return QStringLiteral("l'adresse dépasse %1 caractères.").arg(MaxLength);
    for (const QChar c : trimmed)
        if (c.category() == QChar::Other_Control || c.isSpace())
            return QStringLiteral("l'adresse contient des espaces ou des caractères de contrôle.");
    const QUrl url(trimmed, QUrl::StrictMode);
    if (!url.isValid()) return QStringLiteral("l'adresse n'est pas valide.");
    const QString scheme = url.scheme().toLower();
    if (scheme == QLatin1String("mailto")) {
        if (url.path().isEmpty()) return QStringLiteral("l'adresse de courriel est vide.");
        return {};
    }
    if (scheme == QLatin1String("http") || scheme == QLatin1String("https")) {
        if (url.host().isEmpty()) return QStringLiteral("l'adresse ne nomme aucun site.");
        return {};
    }
    return QStringLiteral("seules les adresses http, https et mailto sont permises.");
}
