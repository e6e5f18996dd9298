#include "app/TourFileActions.h"

#include <QCursor>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>

#include "app/LastFolder.h"
#include "app/general.h"
#include "frame/Dialogs.h"
#include "frame/MessageBoxes.h"
#include "frame/Trace.h"
#include "model/Tour.h"
#include "storage/TourFile.h"

namespace {

// The pointer shows the work under way while a file is read or written.
class BusyCursor {
  public:
    BusyCursor() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~BusyCursor() { QGuiApplication::restoreOverrideCursor(); }
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;
};

const QString Filter = QStringLiteral("Fichiers Pelorama|*.plr");

void critical(const QString& text) {
    MessageBoxes::ask(text, MessageBoxes::Buttons::Ok, MessageBoxes::Icon::Critical);
}

// A path handed over by a shell or a desktop may keep the quotes around it.
QString unquoted(QString path) {
    if (path.size() >= 2 && path.startsWith(QLatin1Char('"')) && path.endsWith(QLatin1Char('"')))
        path = path.mid(1, path.size() - 2);
    return path;
}

// Runs a file dialog; nothing when the author cancels.
std::optional<QString> chooseFile(bool save, const QString& initialName) {
    Dialogs::FileRequest request;
    request.filter = Filter;
    request.defaultSuffix = QStringLiteral("plr");
    request.initialName = initialName;
    request.title = save ? QStringLiteral("Sauver un Tour") : QStringLiteral("Ouvrir un Tour");
    request.initialDir = LastFolder::folder();
    std::optional<QString> chosen =
        save ? Dialogs::current().askSaveFile(request) : Dialogs::current().askOpenFile(request);
    if (chosen) LastFolder::remember(*chosen);
    return chosen;
}

}  // namespace

TourFileActions::TourFileActions(QWidget* owner, QObject* parent)
    : QObject(parent), m_owner(owner) {}

bool TourFileActions::SaveIfTourDirty() {
    Trace trace;
    if (!CurrentTour || !CurrentTour->dirty()) return false;
    switch (MessageBoxes::askDestructive(
        QStringLiteral("Le tour courant a été modifié.\r\nVoulez-vous le sauver ?"),
        MessageBoxes::Buttons::YesNoCancel, MessageBoxes::Icon::Exclamation,
        MessageBoxes::Answer::Yes)) {
        case MessageBoxes::Answer::Yes:
            SaveTourFile(false);
            return CurrentTour && CurrentTour->dirty();
        case MessageBoxes::Answer::No:
            return false;
        default:
            return true;
    }
}

void TourFileActions::ReadTourFile(const QString& strCmdFile) {
    Trace trace(strCmdFile);
    if (CurrentTour && SaveIfTourDirty()) return;

    QString path;
    if (!strCmdFile.isEmpty()) {
        // Named from where the program started ("pelorama tours/demo.plr"): the tour keeps
        // the path in full, which the caption, the recent tours and later saves rely on.
        path = QDir::cleanPath(QFileInfo(unquoted(strCmdFile)).absoluteFilePath());
    } else {
        std::optional<QString> chosen = chooseFile(false, QString());
        if (!chosen) return;
        path = *chosen;
    }

    // The tour is read aside and becomes current only when whole: a file that fails to
    // read leaves the tour being edited as it was.
    TourFile::ReadResult read = [&] {
        BusyCursor busy;
        return TourFile::read(path);
    }();
    if (!read.tour) {
        critical(read.error);
        emit tourNotRead(path);
        return;
    }
    emit tourAboutToBeReplaced();
    CurrentTour = std::move(read.tour);
    emit tourOpened();
}

QString TourFileActions::versionQuestion(qint16 major, qint16 minor) {
    return QStringLiteral(
               "Mise à jour du fichier ?\r\n\r\nCe tour a été créé par une version précédente de "
               "Pelorama (%1.%2)\r\nCliquer sur :\r\n- Oui pour le mettre à jour (version %3.%4, "
               "illisible par les versions précédentes)\r\n- Non pour conserver la même version "
               "de fichier\r\n- Annuler pour interrompre cette opération")
        .arg(major)
        .arg(minor)
        .arg(Tour::ProgramMajor)
        .arg(Tour::ProgramMinor);
}

void TourFileActions::SaveTourFile(bool saveAs) {
    Trace trace(saveAs);
    if (!CurrentTour) return;
    Tour& tour = *CurrentTour;

    QString path = tour.FileName();
    if (saveAs || path.isEmpty()) {
        std::optional<QString> chosen = chooseFile(true, path.isEmpty() ? tour.myName() : path);
        if (!chosen) return;
        path = *chosen;
    }

    TourFile::VersionChoice version = TourFile::VersionChoice::Keep;
    if (tour.Major() != Tour::ProgramMajor || tour.Minor() != Tour::ProgramMinor) {
        // Enter keeps the file readable by the version that wrote it.
        switch (MessageBoxes::askDestructive(
            versionQuestion(tour.Major(), tour.Minor()), MessageBoxes::Buttons::YesNoCancel,
            MessageBoxes::Icon::Exclamation, MessageBoxes::Answer::No)) {
            case MessageBoxes::Answer::Yes:
                version = TourFile::VersionChoice::Update;
                break;
            case MessageBoxes::Answer::No:
                version = TourFile::VersionChoice::Keep;
                break;
            default:
                return;
        }
    }

    if (!QFileInfo(QFileInfo(path).absolutePath()).isDir()) {
        MessageBoxes::ask(QStringLiteral("Le répertoire spécifié n'existe pas."),
                          MessageBoxes::Buttons::Ok, MessageBoxes::Icon::Exclamation);
        return;
    }
    const TourFile::WriteResult written = [&] {
        BusyCursor busy;
        return TourFile::write(tour, path, version);
    }();
    if (!written) {
        critical(QStringLiteral("Erreur au cours de la sauvegarde de ") + path +
                 QStringLiteral("\r\n") + written.reason);
        return;
    }
    emit tourSaved();
}
