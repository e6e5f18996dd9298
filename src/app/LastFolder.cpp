#include "app/LastFolder.h"

#include <QFileInfo>

#include "frame/ProgramSettings.h"

namespace {
const QString Key = QStringLiteral("Dossiers/Dernier");
}  // namespace

QString LastFolder::folder() {
    const QString stored = ProgramSettings::open().value(Key).toString();
    // Only a folder named in full: a relative one would depend on where the program starts.
    if (stored.isEmpty() || !QFileInfo(stored).isAbsolute() || !QFileInfo(stored).isDir())
        return {};
    return stored;
}

void LastFolder::remember(const QString& chosenFile) {
    if (chosenFile.isEmpty()) return;
    ProgramSettings::open().setValue(Key, QFileInfo(chosenFile).absolutePath());
}
