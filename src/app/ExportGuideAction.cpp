#include "app/ExportGuideAction.h"

#include "app/FileExportAction.h"
#include "export/GuideExporter.h"
#include "model/Tour.h"

ExportGuideAction::ExportGuideAction(QWidget* parent) : m_parent(parent) {}

bool ExportGuideAction::run() {
    Dialogs::FileRequest request;
    request.title = QStringLiteral("Exporter un guide");
    request.filter = QStringLiteral("PDF|*.pdf|Markdown|*.md|HTML|*.html");
    request.defaultSuffix = QStringLiteral("pdf");
    return FileExportAction::run(
        m_parent, request,
        {QStringLiteral("Écriture du guide…"), QStringLiteral("Le guide n'a pas été écrit.")},
        [](const Tour& tour, const QString& output, SlideAnnotationRenderer& renderer,
           const FileExportAction::Progress& progress) {
            GuideExporter(tour, renderer).run({output, tour.FileName(), true}, progress);
        });
}
