#include "app/CommandLineTool.h"

#include <unistd.h>

#include <QCoreApplication>
#include <QFileInfo>
#include <QGuiApplication>
#include <QJsonDocument>
#include <cstdio>
#include <cstring>

#include "app/BuildInfo.h"
#include "app/CaptureRequest.h"
#include "app/ExportCommandLine.h"
#include "app/GuideCommandLine.h"
#include "app/MediaCommandLine.h"
#include "app/TourFromImages.h"
#include "frame/GestionErr.h"
#include "frame/MessageBoxes.h"
#include "model/Tour.h"
#include "storage/FileDamage.h"
#include "storage/TourFile.h"
#include "storage/TourInfoJson.h"

namespace {

void print(FILE* to, const QString& text) {
    std::fputs(text.toUtf8().constData(), to);
    std::fflush(to);
}

// Without a person to answer, every message goes to stderr and errors are passed over,
// so that the task ends with its own message and exit code.
class ScriptMessageBoxes final : public MessageBoxes {
  public:
    Answer show(const QString& text, const QString&, Buttons buttons, Icon) override {
        print(stderr, QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")) +
                          QLatin1Char('\n'));
        switch (buttons) {
            case Buttons::AbortRetryIgnore:
                return Answer::Ignore;
            case Buttons::YesNoCancel:
            case Buttons::RetryCancel:
            case Buttons::OkCancel:
                return Answer::Cancel;
            case Buttons::YesNo:
                return Answer::No;
            case Buttons::Ok:
                break;
        }
        return Answer::Ok;
    }
};

// The application object the tasks need (images, fonts, rich text), without a display.
struct HeadlessApp {
    HeadlessApp(int& argc, char** argv) {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
        app = std::make_unique<QGuiApplication>(argc, argv);
        QGuiApplication::setApplicationName(QStringLiteral("Pelorama"));
        MessageBoxes::install(&boxes);
    }
    ~HeadlessApp() { MessageBoxes::install(nullptr); }
    ScriptMessageBoxes boxes;
    std::unique_ptr<QGuiApplication> app;
};

int info(const QString& path) {
    TourFile::ReadResult read = TourFile::read(path);
    if (!read.tour) {
        print(stderr, read.error.replace(QStringLiteral("\r\n"), QStringLiteral("\n")) + '\n');
        return 1;
    }
    try {
        print(
            stdout,
            QString::fromUtf8(
                QJsonDocument(TourInfoJson::describe(*read.tour)).toJson(QJsonDocument::Indented)));
    } catch (const FileDamage& e) {
        GestionErr::instance().LogError(
            QStringLiteral("Description de %1 impossible : %2").arg(path, e.detail()));
        print(stderr, e.toldFor(path) + '\n');
        return 1;
    } catch (const PeloramaError& e) {
        // The file written over since it was opened: its pictures are not those described.
        GestionErr::instance().LogError(
            QStringLiteral("Description de %1 impossible : %2").arg(path, e.description()));
        print(stderr, e.description() + '\n');
        return 1;
    }
    return 0;
}

// Progress on standard error: one line kept up to date on a terminal, a line per tenth
// otherwise (a log should not fill with carriage returns).
TourFromImages::Progress progressOnStderr() {
    const bool terminal = ::isatty(STDERR_FILENO);
    return [terminal, shown = -1](int done, int total) mutable {
        const QString line = QStringLiteral("Images préparées : %1/%2").arg(done).arg(total);
        if (terminal) {
            print(stderr, QLatin1Char('\r') + line + (done == total ? "\n" : ""));
        } else if (done * 10 / total != shown) {
            shown = done * 10 / total;
            print(stderr, line + QLatin1Char('\n'));
        }
    };
}

int fromImages(const QString& out, const QStringList& images) {
    // The output comes first on the line: without this, a forgotten name would have the
    // first picture overwritten by the tour.
    if (!out.endsWith(QLatin1String(".plr"), Qt::CaseInsensitive)) {
        print(stderr,
              QStringLiteral("Le tour à créer doit porter l'extension .plr : %1\n").arg(out));
        return 1;
    }
    if (!QFileInfo(QFileInfo(out).absolutePath()).isDir()) {
        print(stderr, QStringLiteral("Le répertoire spécifié n'existe pas.\n"));
        return 1;
    }
    TourFromImages::Result built =
        TourFromImages::build(images, QFileInfo(out).completeBaseName(), 0, progressOnStderr());
    if (!built.tour) {
        print(stderr, built.error + QLatin1Char('\n'));
        return 1;
    }
    const TourFile::WriteResult written = TourFile::write(*built.tour, out);
    if (!written) {
        print(stderr, QStringLiteral("Erreur au cours de la sauvegarde de %1\n%2\n")
                          .arg(out, written.reason));
        return 1;
    }
    return 0;
}

}  // namespace

QString CommandLineTool::helpText() {
    return QStringLiteral(
        "Utilisation :\n"
        "  pelorama [FICHIER.plr]\n"
        "      Lance l'éditeur et ouvre le tour indiqué.\n"
        "  pelorama --info FICHIER.plr\n"
        "      Écrit la description du tour en JSON sur la sortie standard.\n"
        "  pelorama --from-images SORTIE.plr IMAGE...\n"
        "      Crée un tour d'une diapositive par image (PNG, BMP ou JPEG, toutes de la\n"
        "      taille de la première, de 100 à 16384 pixels de côté) et l'enregistre.\n"
        "  pelorama --export FICHIER.plr [--template MODELE] [--out DOSSIER]\n"
        "      Exporte le tour en HTML sans fenêtre : par défaut dans le dossier du\n"
        "      fichier, sous son nom, avec le modèle choisi dans l'éditeur. Un dossier\n"
        "      qui contient autre chose qu'une exportation précédente n'est jamais\n"
        "      modifié.\n"
        "  pelorama --guide FICHIER.plr GUIDE.pdf|GUIDE.md|GUIDE.html\n"
        "      Écrit un guide imprimable pas à pas du tour, une étape par diapositive\n"
        "      non masquée. En Markdown et en HTML, les images vont dans le dossier\n"
        "      GUIDE_fichiers à côté du guide. Un fichier existant n'est remplacé que\n"
        "      s'il est un guide écrit par Pelorama.\n"
        "  pelorama --video FICHIER.plr VIDEO.mp4|VIDEO.webm [--fps N]\n"
        "      Fait une vidéo du tour tel que l'éditeur le joue, de la première\n"
        "      diapositive à la dernière (30 images par seconde par défaut, de 1 à 60) :\n"
        "      H.264 en MP4 ou VP9 en WebM. Un fichier existant n'est remplacé que s'il\n"
        "      est une vidéo faite par Pelorama.\n"
        "  pelorama --gif FICHIER.plr IMAGE.gif [--width N] [--max-size TAILLE]\n"
        "      Fait un GIF animé du tour tel que l'éditeur le joue (10 images par\n"
        "      seconde), large de N pixels si demandé. Avec --max-size (10M, 800k...),\n"
        "      la cadence puis la largeur baissent jusqu'à ce que le fichier tienne, ou\n"
        "      l'export dit qu'il ne peut pas. Un fichier existant n'est remplacé que\n"
        "      s'il est un GIF fait par Pelorama.\n"
        "  pelorama --capture\n"
        "      Demande une diapositive à l'éditeur ouvert en mode capture (à associer à\n"
        "      une touche dans les réglages du clavier du bureau).\n"
        "  pelorama --version\n"
        "      Affiche la version du programme.\n"
        "  pelorama --help\n"
        "      Affiche cette aide.\n");
}

std::optional<int> CommandLineTool::run(int argc, char** argv) {
    if (argc < 2) return std::nullopt;
    const QString first = QString::fromLocal8Bit(argv[1]);
    if (first == QLatin1String("--help") || first == QLatin1String("-h")) {
        print(stdout, helpText());
        return 0;
    }
    if (first == QLatin1String("--version") && argc == 2) {
        print(stdout, QStringLiteral("Pelorama %1\n").arg(QString::fromUtf8(BuildInfo::Version)));
        return 0;
    }
    if (!first.startsWith(QLatin1String("--"))) return std::nullopt;
    if (first == QLatin1String("--capture") && argc == 2) {
        // No display: the shortcut may run before the desktop gives one, and needs none.
        QCoreApplication app(argc, argv);
        const CaptureRequest::Outcome outcome = CaptureRequest::send();
        if (!outcome.message.isEmpty()) print(stderr, outcome.message + QLatin1Char('\n'));
        return outcome.exitCode;
    }

    QStringList rest;
    for (int i = 2; i < argc; ++i) rest << QString::fromLocal8Bit(argv[i]);
    if (first == QLatin1String("--info") && rest.size() == 1) {
        HeadlessApp app(argc, argv);
        return info(rest[0]);
    }
    if (first == QLatin1String("--export")) return ExportCommandLine::run(argc, argv, rest);
    if (first == QLatin1String("--guide")) return GuideCommandLine::run(argc, argv, rest);
    if (first == QLatin1String("--video")) return MediaCommandLine::runVideo(argc, argv, rest);
    if (first == QLatin1String("--gif")) return MediaCommandLine::runGif(argc, argv, rest);
    if (first == QLatin1String("--from-images") && rest.size() >= 2) {
        HeadlessApp app(argc, argv);
        return fromImages(rest[0], rest.mid(1));
    }
    print(stderr, QStringLiteral("Arguments incorrects : %1\n\n").arg(first) + helpText());
    return 2;
}
