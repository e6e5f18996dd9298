#include "export/ExportTemplate.h"

#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cstring>
#include <optional>

#include "export/ExportFiles.h"
#include "export/ExportRefused.h"
#include "frame/PeloramaError.h"

ExportTemplate::ExportTemplate(QString path, QByteArray bytes)
    : m_path(std::move(path)), m_bytes(std::move(bytes)) {
    m_slidesAt = m_bytes.indexOf(SlidesPlaceholder);
    m_textsAt = m_bytes.indexOf(TextsPlaceholder);
}

ExportTemplate ExportTemplate::load(const QString& path) {
    if (path.isEmpty() || !QFileInfo::exists(path))
        throw ExportRefused(ExportRefused::Kind::TemplateMissing,
                            QStringLiteral("Modèle HTML non trouvé : ") + path);
    ExportTemplate page(path, ExportFiles::read(path));
    if (page.m_slidesAt < 0)
        throw ExportRefused(ExportRefused::Kind::TemplateUnusable,
                            QStringLiteral("Le modèle HTML ne contient pas la balise %1 : %2")
                                .arg(QLatin1String(SlidesPlaceholder), path));
    return page;
}

QByteArray ExportTemplate::page(const QByteArray& slides, const QByteArray& texts) const {
    // Both places are found in the template itself, never in what was put into it.
    struct Splice {
        qsizetype at;
        qsizetype length;
        const QByteArray* with;
    };
    Splice first{m_slidesAt, qsizetype(std::strlen(SlidesPlaceholder)), &slides};
    std::optional<Splice> second;
    if (m_textsAt >= 0)
        second = Splice{m_textsAt, qsizetype(std::strlen(TextsPlaceholder)), &texts};
    if (second && second->at < first.at) std::swap(first, *second);

    QByteArray out;
    out.reserve(m_bytes.size() + slides.size() + texts.size());
    qsizetype from = 0;
    for (const Splice* s : {&first, second ? &*second : nullptr}) {
        if (!s) continue;
        out += m_bytes.mid(from, s->at - from);
        out += *s->with;
        from = s->at + s->length;
    }
    out += m_bytes.mid(from);
    return out;
}

ExportTemplate::Companions ExportTemplate::companions() const {
    const QFileInfo self(m_path);
    Companions found;
    // System brings broken links and other special entries, to be named as skipped.
    const QFileInfoList entries =
        self.absoluteDir().entryInfoList(QDir::Files | QDir::System | QDir::Hidden, QDir::Name);
    for (const QFileInfo& entry : entries) {
        if (entry.absoluteFilePath() == self.absoluteFilePath()) continue;
        if (!self.canonicalFilePath().isEmpty() &&
            entry.canonicalFilePath() == self.canonicalFilePath())
            continue;
        struct stat info {};
        // A link could publish any file of the author's; only regular files go.
        const bool regular =
            ::lstat(QFile::encodeName(entry.absoluteFilePath()).constData(), &info) == 0 &&
            S_ISREG(info.st_mode);
        (regular ? found.files : found.skipped) << entry.absoluteFilePath();
    }
    return found;
}
