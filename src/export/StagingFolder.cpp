#include "export/StagingFolder.h"

#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>

#include "export/ExportFiles.h"
#include "export/ExportFolder.h"
#include "frame/PeloramaError.h"

StagingFolder::StagingFolder(QString target) : m_target(std::move(target)) {
    const QFileInfo info(m_target);
    ExportFiles::makeFolder(info.absolutePath());
    // mkdir fails on a name already taken, so a few draws always find a free one.
    for (int attempt = 0; attempt < 100 && m_path.isEmpty(); ++attempt) {
        const QString candidate = siblingName(QStringLiteral("new"));
        if (QDir().mkdir(candidate)) m_path = candidate;
    }
    if (m_path.isEmpty())
        throw PeloramaError(ErrNo::PermissionDenied, QStringLiteral("Pelorama"),
                            QStringLiteral("Création du répertoire impossible : ") +
                                siblingName(QStringLiteral("new")));
}

StagingFolder::~StagingFolder() {
    if (!m_committed) ExportFolder::removeTree(m_path);
}

QString StagingFolder::siblingName(const QString& kind) const {
    const QFileInfo info(m_target);
    return info.absolutePath() +
           QStringLiteral("/.%1.%2-%3")
               .arg(info.fileName(), kind)
               .arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0'));
}

bool StagingFolder::commit() {
    QString old;
    if (ExportFolder::state(m_target) != ExportFolder::State::Absent) {
        old = siblingName(QStringLiteral("old"));
        if (!QDir().rename(m_target, old)) {
            ExportFolder::removeTree(m_path);
            m_committed = true;
            return false;
        }
    }
    if (!QDir().rename(m_path, m_target)) {
        if (!old.isEmpty()) QDir().rename(old, m_target);
        throw PeloramaError(ErrNo::PermissionDenied, QStringLiteral("Pelorama"),
                            QStringLiteral("Création du répertoire impossible : ") + m_target);
    }
    m_committed = true;
    if (!old.isEmpty()) ExportFolder::removeTree(old);
    return true;
}
