#include "app/ExportGuideAction.h"

#include "app/ExportFileChoice.h"
#include "app/ExportMessages.h"
#include "app/ExportProgressDialog.h"
#include "app/general.h"
#include "editor/OffscreenAnnotationRenderer.h"
#include "export/ExportRefused.h"
#include "export/GuideExporter.h"
#include "frame/Dialogs.h"
#include "frame/ErrorEdge.h"
#include "frame/MessageBoxes.h"
#include "model/Tour.h"
#include "storage/FileSystemError.h"

namespace {

using B = MessageBoxes::Buttons;
using I = MessageBoxes::Icon;

QString guideNotWritten() {
    return QStringLiteral("Le guide n'a pas été écrit.");
}

}  // namespace

ExportGuideAction::ExportGuideAction(QWidget* parent) : m_parent(parent) {}

bool ExportGuideAction::run() {
    const bool finished = ErrorEdge::run([&] {
        if (CurrentTour) writeGuide(*CurrentTour);
    });
    // The guide is written aside: whatever failed, nothing was replaced.
    if (!finished) MessageBoxes::ask(guideNotWritten(), B::Ok, I::Information);
    return finished;
}

void ExportGuideAction::writeGuide(const Tour& tour) {
    Dialogs::FileRequest request;
    request.title = QStringLiteral("Exporter un guide");
    request.filter = QStringLiteral("PDF|*.pdf|Markdown|*.md|HTML|*.html");
    request.defaultSuffix = QStringLiteral("pdf");
    const std::optional<QString> chosen = ExportFileChoice::ask(tour, request);
    if (!chosen) return;
    const QString& output = *chosen;

    ExportProgressDialog progress(m_parent);
    progress.setText(QStringLiteral("Écriture du guide…"));
    progress.show();
    // Nothing is replaced before the guide is complete: Annuler stops it without asking.
    const auto onProgress = [&](int done, int total) { return !progress.advance(done, total); };
    OffscreenAnnotationRenderer renderer;
    try {
        // The file dialog asked before an existing file was chosen.
        GuideExporter(tour, renderer).run({output, tour.FileName(), true}, onProgress);
    } catch (const ExportRefused& refused) {
        progress.hide();
        MessageBoxes::ask(refused.description() + QStringLiteral("\r\n") + guideNotWritten(), B::Ok,
                          I::Exclamation);
    } catch (const FileSystemError& failure) {
        progress.hide();
        MessageBoxes::ask(ExportMessages::systemFailure(failure.description()), B::Ok,
                          I::Exclamation);
    }
}
