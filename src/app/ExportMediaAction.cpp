#include "app/ExportMediaAction.h"

#include "app/ExportFileChoice.h"
#include "app/ExportMessages.h"
#include "app/ExportProgressDialog.h"
#include "app/general.h"
#include "editor/OffscreenAnnotationRenderer.h"
#include "export/ExportRefused.h"
#include "export/GifExporter.h"
#include "export/VideoExporter.h"
#include "frame/Dialogs.h"
#include "frame/ErrorEdge.h"
#include "frame/MessageBoxes.h"
#include "model/Tour.h"
#include "storage/FileSystemError.h"

namespace {

using B = MessageBoxes::Buttons;
using I = MessageBoxes::Icon;

}  // namespace

ExportMediaAction::ExportMediaAction(QWidget* parent, Kind kind) : m_parent(parent), m_kind(kind) {}

bool ExportMediaAction::run() {
    const bool finished = ErrorEdge::run([&] {
        if (CurrentTour) write(*CurrentTour);
    });
    // The file is written aside: whatever failed, nothing was replaced.
    if (!finished)
        MessageBoxes::ask(m_kind == Kind::Video ? QStringLiteral("La vidéo n'a pas été écrite.")
                                                : QStringLiteral("Le GIF n'a pas été écrit."),
                          B::Ok, I::Information);
    return finished;
}

void ExportMediaAction::write(const Tour& tour) {
    const bool video = m_kind == Kind::Video;
    Dialogs::FileRequest request;
    request.title =
        video ? QStringLiteral("Exporter en vidéo") : QStringLiteral("Exporter en GIF animé");
    request.filter = video ? QStringLiteral("Vidéo MP4 (H.264)|*.mp4|Vidéo WebM (VP9)|*.webm")
                           : QStringLiteral("GIF animé|*.gif");
    request.defaultSuffix = video ? QStringLiteral("mp4") : QStringLiteral("gif");
    const std::optional<QString> chosen = ExportFileChoice::ask(tour, request);
    if (!chosen) return;
    const QString& output = *chosen;

    ExportProgressDialog progress(m_parent);
    progress.setText(video ? QStringLiteral("Écriture de la vidéo…")
                           : QStringLiteral("Écriture du GIF…"));
    progress.show();
    // Nothing is replaced before the file is complete: Annuler stops it without asking.
    const auto onProgress = [&](qint64 done, qint64 total) {
        // The bar counts in thousandths, whatever the number of frames.
        return !progress.advance(int(done * 1000 / std::max<qint64>(total, 1)), 1000);
    };
    const QString notWritten = video ? QStringLiteral("La vidéo n'a pas été écrite.")
                                     : QStringLiteral("Le GIF n'a pas été écrit.");
    OffscreenAnnotationRenderer renderer;
    try {
        // The file dialog asked before an existing file was chosen.
        if (video) {
            VideoExporter::Request asked;
            asked.output = output;
            asked.tourFile = tour.FileName();
            asked.replaceExisting = true;
            VideoExporter(tour, renderer).run(asked, onProgress);
        } else {
            GifExporter::Request asked;
            asked.output = output;
            asked.tourFile = tour.FileName();
            asked.replaceExisting = true;
            GifExporter(tour, renderer).run(asked, onProgress);
        }
    } catch (const ExportRefused& refused) {
        progress.hide();
        MessageBoxes::ask(refused.description() + QStringLiteral("\r\n") + notWritten, B::Ok,
                          I::Exclamation);
    } catch (const FileSystemError& failure) {
        progress.hide();
        MessageBoxes::ask(ExportMessages::systemFailure(failure.description()), B::Ok,
                          I::Exclamation);
    }
}
