#include "app/DialogBackend.h"

#include <cstdio>

#include "app/QtDialogs.h"
#include "frame/ScriptedDialogs.h"

std::unique_ptr<Dialogs> DialogBackend::create() {
    const QString choice = qEnvironmentVariable("PELORAMA_DIALOGS");
    if (choice == QLatin1String("null")) return std::make_unique<NullDialogs>();
    const QString scripted = QStringLiteral("scripted:");
    if (choice.startsWith(scripted)) {
        auto dialogs = std::make_unique<ScriptedDialogs>();
        if (!dialogs->load(choice.mid(scripted.size())))
            std::fprintf(stderr, "PELORAMA_DIALOGS : script illisible, questions annulées\n");
        return dialogs;
    }
    return std::make_unique<QtDialogs>();
}
