#include "app/ExportTourCommand.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QFileInfo>

#include "app/DataPaths.h"
#include "app/ExportMessages.h"
#include "app/ExportProgressDialog.h"
#include "app/general.h"
#include "editor/OffscreenAnnotationRenderer.h"
#include "export/ExportFolder.h"
#include "export/TemplateSetting.h"
#include "export/TourExporter.h"
#include "frame/ErrorEdge.h"
#include "frame/MessageBoxes.h"
#include "model/Tour.h"

namespace {

constexpr const char* DefaultTemplatePath = "script/script.txt";

MessageBoxes::Answer ask(const QString& text, MessageBoxes::Buttons buttons,
                         MessageBoxes::Icon icon,
                         const QString& title = QStringLiteral("Pelorama")) {
    return MessageBoxes::ask(text, buttons, icon, title);
}

}  // namespace

ExportTourCommand::ExportTourCommand(QWidget* parent, UrlOpener open)
    : m_parent(parent), m_open(std::move(open)) {}

QString ExportTourCommand::defaultTemplate() {
    const QString found = DataPaths::find(QString::fromLatin1(DefaultTemplatePath));
    if (!found.isEmpty()) return found;
    // Where an installed program keeps it; the export reports it missing.
    return QFileInfo(DataPaths::folders().constFirst() + QLatin1Char('/') +
                     QLatin1String(DefaultTemplatePath))
        .absoluteFilePath();
}

ExportTourCommand::UrlOpener ExportTourCommand::desktopOpener() {
    return [](const QUrl& url) { return QDesktopServices::openUrl(url); };
}

bool ExportTourCommand::run() {
    return ErrorEdge::run([&] {
        if (CurrentTour) exportTour(*CurrentTour);
    });
}

void ExportTourCommand::exportTour(const Tour& tour) {
    using B = MessageBoxes::Buttons;
    using I = MessageBoxes::Icon;
    // A tour never saved has no folder to export beside.
    if (tour.dirty() || tour.FileName().isEmpty()) {
        ask(ExportMessages::tourModified(), B::Ok, I::Exclamation);
        return;
    }
    const QString templatePath = TemplateSetting::read(defaultTemplate());
    if (ask(ExportMessages::templateQuestion(templatePath), B::OkCancel, I::Question) !=
        MessageBoxes::Answer::Ok)
        return;
    const QString folder = ExportFolder::forTour(tour.FileName());
    if (ExportFolder::state(folder) == ExportFolder::State::Unmarked &&
        ask(ExportMessages::unmarkedFolder(folder), B::YesNo, I::Exclamation) !=
            MessageBoxes::Answer::Yes)
        return;

    const QString baseName = QFileInfo(tour.FileName()).completeBaseName();
    TourExporter::Outcome outcome;
    {
        ExportProgressDialog progress(m_parent);
        progress.show();
        const auto onProgress = [&](int done, int total) {
            progress.setProgress(done, total);
            // Paints the dialog and takes its button and Escape; it is modal, so the
            // rest of the program waits.
            QCoreApplication::processEvents();
            return !progress.takeInterruptRequest() ||
                   ask(ExportMessages::interruptQuestion(), B::YesNo, I::Question) !=
                       MessageBoxes::Answer::Yes;
        };
        OffscreenAnnotationRenderer renderer;
        outcome = TourExporter(tour, renderer).run({folder, baseName, templatePath}, onProgress);
    }

    switch (outcome) {
        case TourExporter::Outcome::Done:
            offerToOpen(folder + QLatin1Char('/') + baseName + QStringLiteral(".htm"));
            break;
        case TourExporter::Outcome::TemplateMissing:
            ask(ExportMessages::templateMissing(templatePath), B::Ok, I::Critical);
            // Until "Modèle..." is used, exports name an empty template.
            TemplateSetting::store(QString());
            break;
        case TourExporter::Outcome::FolderNotReplaced:
            ask(ExportMessages::folderNotReplaced(), B::Ok, I::Critical);
            break;
        case TourExporter::Outcome::Interrupted:
            break;
    }
}

void ExportTourCommand::offerToOpen(const QString& page) {
    if (ask(ExportMessages::browserQuestion(), MessageBoxes::Buttons::YesNo,
            MessageBoxes::Icon::Question) != MessageBoxes::Answer::Yes)
        return;
    if (!m_open(QUrl::fromLocalFile(page)))
        ask(ExportMessages::cannotOpen(page), MessageBoxes::Buttons::Ok,
            MessageBoxes::Icon::Critical, QStringLiteral("Erreur !"));
}
