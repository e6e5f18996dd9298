#include "app/DataPaths.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

#include "app/BuildInfo.h"

namespace {

// The source tree's data folder named by the marker beside the program, or nothing when
// the program does not run from its build tree.
QString sourceTreeData() {
    QFile marker(QCoreApplication::applicationDirPath() + QLatin1Char('/') +
                 QLatin1String(DataPaths::BuildTreeMarker));
    if (!marker.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(marker.readLine()).trimmed();
}

}  // namespace

QStringList DataPaths::folders() {
    QStringList folders{
        QCoreApplication::applicationDirPath() + QStringLiteral("/../share/pelorama"),
        QString::fromUtf8(BuildInfo::DataDir),
    };
    const QString sourceData = sourceTreeData();
    if (!sourceData.isEmpty()) folders << sourceData;
    return folders;
}

QString DataPaths::find(const QString& relativePath) {
    for (const QString& folder : folders()) {
        const QFileInfo file(folder + QLatin1Char('/') + relativePath);
        if (file.isFile()) return file.canonicalFilePath();
    }
    return {};
}
