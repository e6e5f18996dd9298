#include "export/GuideExporter.h"

#include <QFile>
#include <QFileInfo>
#include <memory>

#include "export/AsideFile.h"
#include "export/ExportFiles.h"
#include "export/ExportFolder.h"
#include "export/ExportRefused.h"
#include "export/GuidePdfWriter.h"
#include "export/GuideStep.h"
#include "export/GuideTextWriter.h"
#include "export/OutputFileCheck.h"
#include "export/StagingFolder.h"
#include "frame/Trace.h"
#include "model/Tour.h"
#include "storage/FileSystemError.h"

namespace {

ExportRefused refused(const QString& line) {
    return ExportRefused(ExportRefused::Kind::Folder, line);
}

QStringList pictureNames(int steps) {
    QStringList names;
    for (int i = 1; i <= steps; ++i) names << GuideTextWriter::pictureName(i);
    return names;
}

// The earlier guide's pictures that the swap may remove, or a refusal.
QStringList replaceablePictures(const QString& folder, const QString& tourFile, int steps) {
    const ExportFolder::Verdict verdict =
        ExportFolder::check(folder, {tourFile, QString(), pictureNames(steps)});
    if (!ExportFolder::allowed(verdict)) throw refused(ExportFolder::refusal(verdict, folder));
    return verdict == ExportFolder::Verdict::ReplaceOwn ? ExportFolder::entries(folder)
                                                        : QStringList();
}

}  // namespace

GuideExporter::GuideExporter(const Tour& tour, SlideAnnotationRenderer& renderer)
    : m_tour(tour), m_renderer(renderer) {}

std::optional<GuideExporter::Format> GuideExporter::formatOf(const QString& output) {
    const QString suffix = QFileInfo(output).suffix().toLower();
    if (QFileInfo(output).completeBaseName().isEmpty()) return std::nullopt;
    if (suffix == QLatin1String("pdf")) return Format::Pdf;
    if (suffix == QLatin1String("md")) return Format::Markdown;
    if (suffix == QLatin1String("html") || suffix == QLatin1String("htm")) return Format::Html;
    return std::nullopt;
}

QString GuideExporter::picturesFolder(const QString& output) {
    const QFileInfo info(output);
    return info.absolutePath() + QLatin1Char('/') + info.completeBaseName() +
           QStringLiteral("_fichiers");
}

bool GuideExporter::isOwnGuide(const QString& output) {
    const std::optional<Format> format = formatOf(output);
    QFile file(output);
    const QFileInfo info(output);
    if (!format || info.isSymLink() || !info.isFile() || !file.open(QIODevice::ReadOnly))
        return false;
    if (*format != Format::Pdf) {
        const auto kind = *format == Format::Markdown ? GuideTextWriter::Kind::Markdown
                                                      : GuideTextWriter::Kind::Html;
        return file.read(256).startsWith(GuideTextWriter::signature(kind));
    }
    // The PDF names its creator in its information dictionary, near its end.
    if (file.read(5) != "%PDF-") return false;
    const qint64 tail = 64 * 1024;
    if (file.size() > tail) file.seek(file.size() - tail);
    const QByteArray end = file.read(tail);
    return end.contains(GuidePdfWriter::creatorEntry());
}

QString GuideExporter::titleOf(const Tour& tour, const QString& tourFile) {
    const QString name = tour.myName().trimmed();
    if (!name.isEmpty()) return name;
    const QString base = QFileInfo(tourFile).completeBaseName();
    // A tour never saved has no file to name it.
    return base.isEmpty() ? QStringLiteral("Guide") : base;
}

GuideExporter::Outcome GuideExporter::run(const Request& request, const Progress& progress) {
    Trace trace(request.output);
    const std::optional<Format> format = formatOf(request.output);
    if (!format)
        throw refused(QStringLiteral("%1 : le guide s'écrit en PDF (.pdf), Markdown (.md) ou "
                                     "HTML (.html)")
                          .arg(request.output));
    // Everything that can refuse the guide does so before anything is written.
    const std::vector<const Slide*> slides = GuideStep::slidesOf(m_tour);
    const int total = int(slides.size());
    OutputFileCheck::check(request.output,
                           {request.tourFile, request.replaceExisting, &GuideExporter::isOwnGuide,
                            QStringLiteral("un guide de Pelorama")});
    const QString pictures = picturesFolder(request.output);
    if (*format != Format::Pdf) replaceablePictures(pictures, request.tourFile, total);

    ExportFiles::makeFolder(QFileInfo(request.output).absolutePath());
    AsideFile page(request.output);
    std::unique_ptr<StagingFolder> staging;
    std::unique_ptr<GuideWriter> writer;
    std::unique_ptr<GuideTextWriter> text;
    try {
        if (*format == Format::Pdf) {
            writer = std::make_unique<GuidePdfWriter>(&page.file());
        } else {
            staging = std::make_unique<StagingFolder>(pictures);
            auto made = std::make_unique<GuideTextWriter>(
                *format == Format::Markdown ? GuideTextWriter::Kind::Markdown
                                            : GuideTextWriter::Kind::Html,
                staging->path(), QFileInfo(pictures).fileName());
            text = std::move(made);
        }
        GuideWriter& out = writer ? *writer : *text;
        out.begin(titleOf(m_tour, request.tourFile), m_tour.description());
        for (int i = 0; i < total; ++i) {
            const Slide& s = *slides[std::size_t(i)];
            out.step({i + 1, GuideStep::pictureOf(m_tour, s, m_renderer), GuideStep::textsOf(s)});
            if (progress && !progress(i + 1, total)) return Outcome::Interrupted;
        }
        out.end();
        writer.reset();  // the PDF is complete once its writer is gone
        if (text) {
            if (page.file().write(text->bytes()) != text->bytes().size())
                throw FileSystemError(errno, request.output);
            staging->markWritten(ExportFolder::entries(staging->path()));
            // The folder may have changed while the steps were drawn: it is checked again.
            staging->commit(replaceablePictures(pictures, request.tourFile, total));
        }
        page.commit();
    } catch (const FileSystemError& e) {
        throw e.seenAs(staging ? staging->path() : QString(), pictures)
            .seenAs(page.path(), request.output);
    }
    return Outcome::Done;
}
