#include "editor/ImageImporter.h"

#include <QEventLoop>
#include <QProgressDialog>
#include <atomic>
#include <thread>

#include "frame/Dialogs.h"
#include "frame/ErrorEdge.h"
#include "frame/MessageBoxes.h"
#include "frame/Trace.h"
#include "model/ImageImport.h"
#include "model/Tour.h"

namespace {

// Decodes on a worker thread while the progress dialog keeps the window alive and lets
// the author stop; empty when stopped.
std::vector<ImageImport::Prepared> prepareWithProgress(QWidget* parent, const QStringList& files,
                                                       const ImageImport::Settings& settings) {
    QProgressDialog dialog(QStringLiteral("Importation des images…"), QStringLiteral("Annuler"), 0,
                           int(files.size()), parent);
    dialog.setObjectName(QStringLiteral("frmImportProgress"));
    dialog.setWindowTitle(QStringLiteral("Pelorama"));
    dialog.setWindowModality(Qt::ApplicationModal);
    dialog.setAutoClose(false);
    dialog.setAutoReset(false);
    dialog.setMinimumDuration(0);
    dialog.setValue(0);

    std::atomic<bool> stop = false;
    QObject::connect(&dialog, &QProgressDialog::canceled, &dialog, [&stop] { stop = true; });
    QEventLoop loop;
    std::vector<ImageImport::Prepared> prepared;
    std::thread worker([&] {
        prepared = ImageImport::prepare(
            files, settings,
            [&dialog](int done, int) {
                QMetaObject::invokeMethod(
                    &dialog, [&dialog, done] { dialog.setValue(done); }, Qt::QueuedConnection);
            },
            &stop);
        QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection);
    });
    loop.exec();
    worker.join();
    if (stop) return {};
    return prepared;
}

// The files that could not be read, in the order the author gave them.
QStringList inOrder(const QStringList& files, const QStringList& unreadable) {
    QStringList result;
    for (const QString& file : files)
        if (unreadable.contains(file)) result << file;
    return result;
}

}  // namespace

std::optional<QStringList> ImageImporter::askFiles(const QString& initialDir) {
    Dialogs::FileRequest request;
    request.title = QStringLiteral("Importer des images");
    request.filter = filter();
    request.initialDir = initialDir;
    return Dialogs::current().askOpenFiles(request);
}

QString ImageImporter::filter() {
    // Desktop file dialogs on Linux match patterns case by case, while a drop takes
    // "PHOTO.JPG" from a camera as well as "photo.jpg": both spellings are listed.
    QStringList patterns;
    for (const QString& suffix : ImageImport::suffixes())
        patterns << QStringLiteral("*.") + suffix << QStringLiteral("*.") + suffix.toUpper();
    return QStringLiteral("Images|") + patterns.join(QLatin1Char(';'));
}

QString ImageImporter::fitQuestion(int width, int height) {
    return QStringLiteral(
               "Certaines images n'ont pas la taille des diapositives (%1 × %2).\r\n- Centrer : à "
               "leur taille, sur la couleur de la diapositive (rognées si elles sont plus "
               "grandes)\r\n- Ajuster : agrandies ou réduites pour tenir dans la diapositive, "
               "proportions gardées")
        .arg(width)
        .arg(height);
}

bool ImageImporter::run(QWidget* parent, Tour& tour, const QStringList& files, const Slide* after) {
    Trace trace(files.size());
    if (files.isEmpty()) return false;
    const ImageImport::Inspection inspection =
        ImageImport::inspect(files, QSize(tour.SizeX(), tour.SizeY()));

    ImageFit::Mode fit = ImageFit::Mode::Centre;
    if (inspection.otherSize) {
        // Yes centres, No scales, Cancel imports nothing: the buttons say so.
        const MessageBoxes::Captions captions{
            {MessageBoxes::Answer::Yes, QStringLiteral("&Centrer")},
            {MessageBoxes::Answer::No, QStringLiteral("&Ajuster")}};
        switch (MessageBoxes::ask(fitQuestion(tour.SizeX(), tour.SizeY()),
                                  MessageBoxes::Buttons::YesNoCancel, MessageBoxes::Icon::Question,
                                  captions)) {
            case MessageBoxes::Answer::Yes:
                fit = ImageFit::Mode::Centre;
                break;
            case MessageBoxes::Answer::No:
                fit = ImageFit::Mode::Scale;
                break;
            default:
                return false;
        }
    }

    QStringList unreadable = inspection.unreadable;
    bool changed = false;
    if (!inspection.readable.isEmpty()) {
        std::vector<ImageImport::Prepared> prepared =
            prepareWithProgress(parent, inspection.readable, ImageImport::settingsFor(tour, fit));
        if (prepared.empty()) return false;  // stopped by the author: nothing changes

        const Slide* next = after ? after->nextSlide() : nullptr;
        ImageImport::Built built =
            ImageImport::command(tour, std::move(prepared), next ? next->key() : QString());
        unreadable << built.unreadable;
        // A failed run has used the command up: a retry has nothing left to do.
        if (built.command)
            changed = ErrorEdge::run([&] {
                if (built.command) tour.run(std::move(built.command));
            });
    }

    if (!unreadable.isEmpty()) {
        QStringList lines;
        for (const QString& file : inOrder(files, unreadable))
            lines << ImageImport::unreadableLine(file);
        MessageBoxes::ask(lines.join(QStringLiteral("\r\n")), MessageBoxes::Buttons::Ok,
                          MessageBoxes::Icon::Exclamation);
    }
    return changed;
}
