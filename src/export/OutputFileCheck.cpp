#include "export/OutputFileCheck.h"

#include <sys/stat.h>

#include <QFile>
#include <QFileInfo>

#include "export/ExportRefused.h"

void OutputFileCheck::check(const QString& output, const Rules& rules) {
    const auto refused = [](const QString& line) {
        return ExportRefused(ExportRefused::Kind::Folder, line);
    };
    if (QFileInfo(output).absoluteFilePath() == QFileInfo(rules.tourFile).absoluteFilePath())
        throw refused(
            QStringLiteral("%1 est le tour lui-même ; choisissez un autre nom").arg(output));
    struct stat info {};
    if (::lstat(QFile::encodeName(output).constData(), &info) != 0) return;
    if (S_ISLNK(info.st_mode))
        throw refused(
            QStringLiteral("%1 est un lien symbolique ; choisissez un autre nom").arg(output));
    if (!S_ISREG(info.st_mode))
        throw refused(
            QStringLiteral("%1 n'est pas un fichier ; choisissez un autre nom").arg(output));
    if (!rules.replaceExisting && !(rules.isOwn && rules.isOwn(output)))
        throw refused(QStringLiteral("%1 existe déjà et n'est pas %2 : il est laissé tel quel ; "
                                     "choisissez un autre nom")
                          .arg(output, rules.ownKind));
}
