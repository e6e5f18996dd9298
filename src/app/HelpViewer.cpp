#include "app/HelpViewer.h"

#include <QDesktopServices>
#include <QFileInfo>

#include "app/DataPaths.h"
#include "frame/MessageBoxes.h"

HelpViewer::HelpViewer(UrlOpener open) : m_open(std::move(open)) {}

QString HelpViewer::guideFile() {
    return DataPaths::find(QString::fromLatin1(GuidePath));
}

HelpViewer::UrlOpener HelpViewer::desktopOpener() {
    return [](const QUrl& url) { return QDesktopServices::openUrl(url); };
}

bool HelpViewer::ShowContents() {
    return ShowContents(guideFile());
}

bool HelpViewer::ShowContents(const QString& guide) {
    const QFileInfo file(guide);
    // Only a page the browser can show is handed over: anything else would be opened by
    // whatever program the desktop associates with it.
    const bool isPage = file.suffix().compare(QLatin1String("html"), Qt::CaseInsensitive) == 0;
    if (guide.isEmpty() || !file.isFile() || !isPage) {
        MessageBoxes::ask(QStringLiteral("Fichier d'aide introuvable : ") +
                              (guide.isEmpty() ? QString::fromLatin1(GuidePath) : guide),
                          MessageBoxes::Buttons::Ok, MessageBoxes::Icon::Exclamation);
        return false;
    }
    if (m_open(QUrl::fromLocalFile(file.absoluteFilePath()))) return true;
    MessageBoxes::ask(QStringLiteral("Impossible d'afficher l'aide : ") + file.absoluteFilePath(),
                      MessageBoxes::Buttons::Ok, MessageBoxes::Icon::Exclamation);
    return false;
}
