#include "app/ExportMediaAction.h"

#include "app/FileExportAction.h"
#include "export/GifExporter.h"
#include "export/VideoExporter.h"
#include "model/Tour.h"

namespace {

// Writes with an exporter whose request names the output and the tour's file; the file
// dialog asked before an existing file was chosen.
template <typename Exporter>
FileExportAction::Write writeWith() {
    return [](const Tour& tour, const QString& output, SlideAnnotationRenderer& renderer,
              const FileExportAction::Progress& progress) {
        typename Exporter::Request asked;
        asked.output = output;
        asked.tourFile = tour.FileName();
        asked.replaceExisting = true;
        Exporter(tour, renderer).run(asked, progress);
    };
}

}  // namespace

ExportMediaAction::ExportMediaAction(QWidget* parent, Kind kind) : m_parent(parent), m_kind(kind) {}

bool ExportMediaAction::run() {
    const bool video = m_kind == Kind::Video;
    Dialogs::FileRequest request;
    request.title =
        video ? QStringLiteral("Exporter en vidéo") : QStringLiteral("Exporter en GIF animé");
    request.filter = video ? QStringLiteral("Vidéo MP4 (H.264)|*.mp4|Vidéo WebM (VP9)|*.webm")
                           : QStringLiteral("GIF animé|*.gif");
    request.defaultSuffix = video ? QStringLiteral("mp4") : QStringLiteral("gif");
    const FileExportAction::Texts texts =
        video ? FileExportAction::Texts{QStringLiteral("Écriture de la vidéo…"),
                                        QStringLiteral("La vidéo n'a pas été écrite.")}
              : FileExportAction::Texts{QStringLiteral("Écriture du GIF…"),
                                        QStringLiteral("Le GIF n'a pas été écrit.")};
    return FileExportAction::run(m_parent, request, texts,
                                 video ? writeWith<VideoExporter>() : writeWith<GifExporter>());
}
