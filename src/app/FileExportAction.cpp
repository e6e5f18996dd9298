#include "app/FileExportAction.h"

#include <QFileInfo>
#include <algorithm>

#include "app/ExportMessages.h"
#include "app/ExportProgressDialog.h"
#include "app/LastFolder.h"
#include "app/general.h"
#include "editor/OffscreenAnnotationRenderer.h"
#include "export/ExportRefused.h"
#include "export/GuideExporter.h"
#include "frame/ErrorEdge.h"
#include "frame/MessageBoxes.h"
#include "model/Tour.h"
#include "storage/FileSystemError.h"

namespace {

using B = MessageBoxes::Buttons;
using I = MessageBoxes::Icon;

// The chosen file's absolute path; none when the author gave up.
std::optional<QString> askFile(const Tour& tour, Dialogs::FileRequest request) {
    const QString base = tour.FileName().isEmpty() ? GuideExporter::titleOf(tour, QString())
                                                   : QFileInfo(tour.FileName()).completeBaseName();
    request.initialName = base + QLatin1Char('.') + request.defaultSuffix;
    request.initialDir = tour.FileName().isEmpty() ? LastFolder::folder()
                                                   : QFileInfo(tour.FileName()).absolutePath();
    const std::optional<QString> chosen = Dialogs::current().askSaveFile(request);
    if (!chosen) return std::nullopt;
    return QFileInfo(*chosen).absoluteFilePath();
}

void exportTour(QWidget* parent, const Tour& tour, const Dialogs::FileRequest& request,
                const FileExportAction::Texts& texts, const FileExportAction::Write& write) {
    const std::optional<QString> output = askFile(tour, request);
    if (!output) return;
    ExportProgressDialog progress(parent);
    progress.setText(texts.progress);
    progress.show();
    // Nothing is replaced before the file is complete: Annuler stops it without asking.
    const auto onProgress = [&](qint64 done, qint64 total) {
        // The bar counts in thousandths, whatever the number of steps or frames.
        return !progress.advance(int(done * 1000 / std::max<qint64>(total, 1)), 1000);
    };
    OffscreenAnnotationRenderer renderer;
    try {
        write(tour, *output, renderer, onProgress);
    } catch (const ExportRefused& refused) {
        progress.hide();
        MessageBoxes::ask(refused.description() + QStringLiteral("\r\n") + texts.notWritten, B::Ok,
                          I::Exclamation);
    } catch (const FileSystemError& failure) {
        progress.hide();
        MessageBoxes::ask(ExportMessages::systemFailure(failure.description()), B::Ok,
                          I::Exclamation);
    }
}

}  // namespace

bool FileExportAction::run(QWidget* parent, Dialogs::FileRequest request, const Texts& texts,
                           const Write& write) {
    const bool finished = ErrorEdge::run([&] {
        if (CurrentTour) exportTour(parent, *CurrentTour, request, texts, write);
    });
    // The file is written aside: whatever failed, nothing was replaced.
    if (!finished) MessageBoxes::ask(texts.notWritten, B::Ok, I::Information);
    return finished;
}
