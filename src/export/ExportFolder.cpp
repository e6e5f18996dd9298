#include "export/ExportFolder.h"

#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QUrl>
#include <cerrno>

#include "export/ExportFiles.h"
#include "storage/FileSystemError.h"

namespace {

// The first line of every marker, old or new; the second says a list follows.
constexpr char MarkerHeader[] =
    "Pelorama: HTML export of a tour. The next export replaces this folder.";
constexpr char ListHeader[] = "Files written by the export (percent-encoded), one a line:";

QString markerPath(const QString& folder) {
    return folder + QLatin1Char('/') + QLatin1String(ExportFolder::MarkerName);
}

// Whether `inner` is `outer` itself or lies somewhere under it. Both are resolved through
// their symbolic links first, so that no second name of a folder slips through.
bool isWithin(const QString& inner, const QString& outer) {
    const QString resolvedInner = QFileInfo(inner).canonicalFilePath();
    const QString resolvedOuter = QFileInfo(outer).canonicalFilePath();
    if (resolvedInner.isEmpty() || resolvedOuter.isEmpty()) return false;
    if (resolvedOuter == QLatin1String("/")) return true;
    return resolvedInner == resolvedOuter ||
           resolvedInner.startsWith(resolvedOuter + QLatin1Char('/'));
}

bool holdsFile(const QString& folder, const QString& file) {
    return !file.isEmpty() && QFileInfo::exists(file) &&
           isWithin(QFileInfo(file).absolutePath(), folder);
}

}  // namespace

ExportFolder::Verdict ExportFolder::check(const QString& folder, const Context& context) {
    struct stat info {};
    if (::lstat(QFile::encodeName(folder).constData(), &info) != 0) return Verdict::Create;
    if (S_ISLNK(info.st_mode)) return Verdict::Link;
    if (!S_ISDIR(info.st_mode)) return Verdict::NotAFolder;
    if (holdsFile(folder, context.tourFile)) return Verdict::HoldsTour;
    if (holdsFile(folder, context.templatePath)) return Verdict::HoldsTemplate;

    const QStringList present = entries(folder);
    if (present.isEmpty() && !isMarked(folder)) return Verdict::UseEmpty;
    if (!isMarked(folder)) return Verdict::HoldsOtherFiles;
    QStringList listed;
    if (!listedFiles(folder, listed)) listed = context.wouldWrite;
    const QSet<QString> ours(listed.cbegin(), listed.cend());
    for (const QString& name : present) {
        if (!ours.contains(name)) return Verdict::HoldsOtherFiles;
        // The export writes regular files only: a folder or a link put in their place is
        // the author's.
        struct stat entry {};
        if (::lstat(QFile::encodeName(folder + QLatin1Char('/') + name).constData(), &entry) != 0 ||
            !S_ISREG(entry.st_mode))
            return Verdict::HoldsOtherFiles;
    }
    return Verdict::ReplaceOwn;
}

QString ExportFolder::refusal(Verdict verdict, const QString& folder) {
    switch (verdict) {
        case Verdict::NotAFolder:
            return QStringLiteral("%1 n'est pas un dossier").arg(folder);
        case Verdict::Link:
            return QStringLiteral("%1 est un lien symbolique ; choisissez un autre dossier")
                .arg(folder);
        case Verdict::HoldsTour:
            return QStringLiteral("%1 contient le tour ; choisissez un autre dossier").arg(folder);
        case Verdict::HoldsTemplate:
            return QStringLiteral("%1 contient le modèle ; choisissez un autre dossier")
                .arg(folder);
        case Verdict::HoldsOtherFiles:
            return QStringLiteral(
                       "%1 contient des fichiers qui ne viennent pas de l'exportation : il est "
                       "laissé tel quel ; choisissez un autre dossier")
                .arg(folder);
        case Verdict::Create:
        case Verdict::UseEmpty:
        case Verdict::ReplaceOwn:
            break;
    }
    return QString();
}

QString ExportFolder::forTour(const QString& tourFile) {
    const QFileInfo file(tourFile);
    return file.absolutePath() + QLatin1Char('/') + file.completeBaseName();
}

QString ExportFolder::cleanPath(const QString& folder) {
    return QDir::cleanPath(QFileInfo(folder).absoluteFilePath());
}

void ExportFolder::mark(const QString& folder, const QStringList& files) {
    QByteArray text = QByteArray(MarkerHeader) + '\n' + ListHeader + '\n';
    for (const QString& name : files) text += QUrl::toPercentEncoding(name) + '\n';
    // Written aside and renamed, so that a marker is never seen half-written.
    const QString aside = markerPath(folder) + QStringLiteral(".new");
    ::unlink(QFile::encodeName(aside).constData());
    ExportFiles::write(aside, text);
    if (::rename(QFile::encodeName(aside).constData(),
                 QFile::encodeName(markerPath(folder)).constData()) != 0)
        throw FileSystemError(errno, markerPath(folder));
}

bool ExportFolder::isMarked(const QString& folder) {
    QFile marker(markerPath(folder));
    const QFileInfo info(marker);
    if (!info.isFile() || info.isSymLink() || !marker.open(QIODevice::ReadOnly)) return false;
    return marker.readLine(sizeof MarkerHeader + 2).trimmed() == MarkerHeader;
}

bool ExportFolder::listedFiles(const QString& folder, QStringList& files) {
    files.clear();
    if (!isMarked(folder)) return false;
    QFile marker(markerPath(folder));
    if (!marker.open(QIODevice::ReadOnly)) return false;
    const QList<QByteArray> lines = marker.readAll().split('\n');
    if (lines.size() < 2 || lines[1].trimmed() != ListHeader) return false;
    for (qsizetype i = 2; i < lines.size(); ++i) {
        const QString name = QUrl::fromPercentEncoding(lines[i].trimmed());
        // Only names directly inside the folder count.
        if (!name.isEmpty() && !name.contains(QLatin1Char('/')) && name != QLatin1String(".") &&
            name != QLatin1String(".."))
            files << name;
    }
    return true;
}

QStringList ExportFolder::entries(const QString& folder) {
    QStringList names = QDir(folder).entryList(
        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    names.removeAll(QLatin1String(MarkerName));
    return names;
}

void ExportFolder::removeOwnFiles(const QString& folder, const QStringList& files) {
    for (const QString& name : files) {
        const QByteArray path = QFile::encodeName(folder + QLatin1Char('/') + name);
        struct stat entry {};
        // unlink never follows a link, and refuses folders.
        if (::lstat(path.constData(), &entry) == 0 && !S_ISDIR(entry.st_mode))
            ::unlink(path.constData());
    }
    if (entries(folder).isEmpty()) {
        ::unlink(QFile::encodeName(markerPath(folder)).constData());
        ::rmdir(QFile::encodeName(folder).constData());
    }
}
