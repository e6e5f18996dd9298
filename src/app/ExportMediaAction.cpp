#include "app/ExportMediaAction.h"

#include "app/FileExportAction.h"
#include "export/GifExporter.h"
#include "export/VideoExporter.h"
#include "model/Tour.h"

ExportMediaAction::ExportMediaAction(QWidget* parent, Kind kind) : m_parent(parent), m_kind(kind) {}

bool ExportMediaAction::run() {
    using Progress = FileExportAction::Progress;
    Dialogs::FileRequest request;
    if (m_kind == Kind::Video) {
        request.title = QStringLiteral("Exporter en vidéo");
        request.filter = QStringLiteral("Vidéo MP4 (H.264)|*.mp4|Vidéo WebM (VP9)|*.webm");
        request.defaultSuffix = QStringLiteral("mp4");
        return FileExportAction::run(
            m_parent, request,
            {QStringLiteral("Écriture de la vidéo…"),
             QStringLiteral("La vidéo n'a pas été écrite.")},
            [](const Tour& tour, const QString& output, SlideAnnotationRenderer& renderer,
               const Progress& progress) {
                VideoExporter::Request asked;
                asked.output = output;
                asked.tourFile = tour.FileName();
                asked.replaceExisting = true;
                VideoExporter(tour, renderer).run(asked, progress);
            });
    }
    request.title = QStringLiteral("Exporter en GIF animé");
    request.filter = QStringLiteral("GIF animé|*.gif");
    request.defaultSuffix = QStringLiteral("gif");
    return FileExportAction::run(
        m_parent, request,
        {QStringLiteral("Écriture du GIF…"), QStringLiteral("Le GIF n'a pas été écrit.")},
        [](const Tour& tour, const QString& output, SlideAnnotationRenderer& renderer,
           const Progress& progress) {
            GifExporter::Request asked;
            asked.output = output;
            asked.tourFile = tour.FileName();
            asked.replaceExisting = true;
            GifExporter(tour, renderer).run(asked, progress);
        });
}
