#include "app/TemplateChoice.h"

#include <QFileInfo>

#include "app/ExportTourAction.h"
#include "export/TemplateSetting.h"
#include "frame/Dialogs.h"
#include "frame/ErrorEdge.h"

void TemplateChoice::run() {
    ErrorEdge::quietly([] {
        const Dialogs::FileRequest request{
            QStringLiteral("Sélectionner un modèle"), QStringLiteral("Fichiers scripts|*.txt"),
            QStringLiteral("txt"), QStringLiteral("script.txt"),
            QFileInfo(ExportTourAction::defaultTemplate()).absolutePath()};
        if (const auto chosen = Dialogs::current().askOpenFile(request))
            TemplateSetting::store(*chosen);
    });
}
