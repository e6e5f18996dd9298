#include "app/ExportTourAction.h"

#include <QDesktopServices>
#include <QFileInfo>

#include "app/DataPaths.h"
#include "app/ExportMessages.h"
#include "app/ExportProgressDialog.h"
#include "app/general.h"
#include "editor/OffscreenAnnotationRenderer.h"
#include "export/ExportFolder.h"
#include "export/ExportRefused.h"
#include "export/TemplateSetting.h"
#include "export/TourExporter.h"
#include "frame/Dialogs.h"
#include "frame/ErrorEdge.h"
#include "frame/MessageBoxes.h"
#include "model/Tour.h"
#include "storage/FileSystemError.h"

namespace {

using B = MessageBoxes::Buttons;
using I = MessageBoxes::Icon;
using A = MessageBoxes::Answer;

constexpr const char* DefaultTemplatePath = "script/script.txt";

A ask(const QString& text, B buttons, I icon, const QString& title = QStringLiteral("Pelorama")) {
    return MessageBoxes::ask(text, buttons, icon, title);
}

}  // namespace

ExportTourAction::ExportTourAction(QWidget* parent, UrlOpener open, TourSaver save)
    : m_parent(parent), m_open(std::move(open)), m_save(std::move(save)) {}

QString ExportTourAction::defaultTemplate() {
    const QString found = DataPaths::find(QString::fromLatin1(DefaultTemplatePath));
    if (!found.isEmpty()) return found;
    // Where an installed program keeps it; the export reports it missing.
    return QFileInfo(DataPaths::folders().constFirst() + QLatin1Char('/') +
                     QLatin1String(DefaultTemplatePath))
        .absoluteFilePath();
}

ExportTourAction::UrlOpener ExportTourAction::desktopOpener() {
    return [](const QUrl& url) { return QDesktopServices::openUrl(url); };
}

bool ExportTourAction::run() {
    const bool finished = ErrorEdge::run([&] {
        if (CurrentTour) exportTour(*CurrentTour);
    });
    // The export is built aside: whatever failed, the previous one was not touched.
    if (!finished) ask(ExportMessages::givenUp(), B::Ok, I::Information);
    return finished;
}

bool ExportTourAction::savedFirst(const Tour& tour) {
    // A tour never saved has no folder to export beside.
    if (!tour.dirty() && !tour.FileName().isEmpty()) return true;
    const MessageBoxes::Captions captions{{A::Ok, ExportMessages::saveThenExport()},
                                          {A::Cancel, QStringLiteral("Annuler")}};
    if (MessageBoxes::ask(ExportMessages::tourModified(), B::OkCancel, I::Exclamation, captions) !=
            A::Ok ||
        !m_save)
        return false;
    m_save();
    return CurrentTour && &*CurrentTour == &tour && !tour.dirty() && !tour.FileName().isEmpty();
}

void ExportTourAction::exportTour(const Tour& tour) {
    if (!savedFirst(tour)) return;
    const QString templatePath = TemplateSetting::read(defaultTemplate());
    if (ask(ExportMessages::templateQuestion(templatePath), B::OkCancel, I::Question) != A::Ok)
        return;

    QString folder = ExportFolder::forTour(tour.FileName());
    QStringList skipped;
    for (;;) {
        try {
            if (exportInto(tour, folder, templatePath, skipped))
                offerToOpen(folder + QLatin1Char('/') +
                                QFileInfo(tour.FileName()).completeBaseName() +
                                QStringLiteral(".htm"),
                            skipped);
            return;
        } catch (const ExportRefused& refused) {
            if (refused.kind() != ExportRefused::Kind::Folder) {
                ask(refused.description() + QStringLiteral("\r\n") +
                        ExportMessages::nothingChanged(),
                    B::Ok, I::Exclamation);
                // Until "Modèle..." is used, exports name an empty template.
                if (refused.kind() == ExportRefused::Kind::TemplateMissing)
                    TemplateSetting::store(QString());
                return;
            }
            const MessageBoxes::Captions captions{
                {A::Ok, QStringLiteral("Choisir un autre dossier...")},
                {A::Cancel, QStringLiteral("Annuler")}};
            if (MessageBoxes::ask(refused.description(), B::OkCancel, I::Exclamation, captions) !=
                A::Ok)
                return;
            Dialogs::FileRequest request;
            request.title = QStringLiteral("Dossier d'exportation");
            request.initialDir = QFileInfo(folder).absolutePath();
            const std::optional<QString> chosen = Dialogs::current().askFolder(request);
            if (!chosen) return;
            folder = ExportFolder::cleanPath(*chosen);
        } catch (const FileSystemError& failure) {
            ask(ExportMessages::systemFailure(failure.description()), B::Ok, I::Exclamation);
            return;
        }
    }
}

bool ExportTourAction::exportInto(const Tour& tour, const QString& folder,
                                  const QString& templatePath, QStringList& skipped) {
    ExportProgressDialog progress(m_parent);
    progress.show();
    const auto onProgress = [&](int done, int total) {
        return !progress.advance(done, total) ||
               MessageBoxes::askDestructive(ExportMessages::interruptQuestion(), B::YesNo,
                                            I::Question, A::No) != A::Yes;
    };
    OffscreenAnnotationRenderer renderer;
    TourExporter exporter(tour, renderer);
    TourExporter::Request request{folder, QFileInfo(tour.FileName()).completeBaseName(),
                                  templatePath, tour.FileName()};
    const bool done = exporter.run(request, onProgress) == TourExporter::Outcome::Done;
    skipped = exporter.skippedCompanions();
    return done;
}

void ExportTourAction::offerToOpen(const QString& page, const QStringList& skipped) {
    if (ask(ExportMessages::browserQuestion(skipped), B::YesNo, I::Question) != A::Yes) return;
    if (!m_open(QUrl::fromLocalFile(page)))
        ask(ExportMessages::cannotOpen(page), B::Ok, I::Critical, QStringLiteral("Erreur !"));
}
