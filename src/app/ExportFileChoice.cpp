#include "app/ExportFileChoice.h"

#include <QFileInfo>

#include "app/LastFolder.h"
#include "export/GuideExporter.h"
#include "model/Tour.h"

std::optional<QString> ExportFileChoice::ask(const Tour& tour, Dialogs::FileRequest request) {
    const QString base = tour.FileName().isEmpty() ? GuideExporter::titleOf(tour, QString())
                                                   : QFileInfo(tour.FileName()).completeBaseName();
    request.initialName = base + QLatin1Char('.') + request.defaultSuffix;
    request.initialDir = tour.FileName().isEmpty() ? LastFolder::folder()
                                                   : QFileInfo(tour.FileName()).absolutePath();
    const std::optional<QString> chosen = Dialogs::current().askSaveFile(request);
    if (!chosen) return std::nullopt;
    return QFileInfo(*chosen).absoluteFilePath();
}
