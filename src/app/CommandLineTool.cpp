#include "app/CommandLineTool.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QImageReader>
#include <QJsonDocument>
#include <cstdio>
#include <cstring>

#include "app/ExportCommandLine.h"
#include "frame/MessageBoxes.h"
#include "model/CaptureRecorder.h"
#include "model/Tour.h"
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
    print(stdout,
          QString::fromUtf8(
              QJsonDocument(TourInfoJson::describe(*read.tour)).toJson(QJsonDocument::Indented)));
    return 0;
}

int fromImages(const QString& out, const QStringList& images) {
    Tour tour;
    tour.Init();
    tour.setMyName(QFileInfo(out).completeBaseName());
    CaptureRecorder recorder(tour);
    QSize first;
    for (const QString& file : images) {
        QImageReader reader(file);
        const QByteArray format = reader.format().toLower();
        const QImage image = reader.read();
        if (image.isNull() || !(format == "png" || format == "bmp" || format == "jpeg")) {
            print(stderr,
                  QStringLiteral("Image illisible (PNG, BMP ou JPEG attendu) : %1\n").arg(file));
            return 1;
        }
        if (first.isEmpty()) {
            first = image.size();
            if (first.width() > 32767 || first.height() > 32767) {
                print(stderr, QStringLiteral("Image trop grande : %1\n").arg(file));
                return 1;
            }
            tour.setSizeX(qint16(first.width()));
            tour.setSizeY(qint16(first.height()));
        } else if (image.size() != first) {
            print(stderr,
                  QStringLiteral("Taille différente de la première image (%1 × %2 au lieu de "
                                 "%3 × %4) : %5\n")
                      .arg(image.width())
                      .arg(image.height())
                      .arg(first.width())
                      .arg(first.height())
                      .arg(file));
            return 1;
        }
        try {
            recorder.RecordCapture(Picture::bitmap(image), std::nullopt);
        } catch (const std::exception&) {
            print(stderr, QStringLiteral("Image illisible : %1\n").arg(file));
            return 1;
        }
    }
    if (!QFileInfo(QFileInfo(out).absolutePath()).isDir()) {
        print(stderr, QStringLiteral("Le répertoire spécifié n'existe pas.\n"));
        return 1;
    }
    if (!TourFile::write(tour, out)) {
        print(stderr, QStringLiteral("Erreur au cours de la sauvegarde de %1\n").arg(out));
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
        "      taille de la première) et l'enregistre.\n"
        "  pelorama --export FICHIER.plr [--template MODELE] [--out DOSSIER] [--force]\n"
        "      Exporte le tour en HTML sans fenêtre : par défaut dans le dossier du\n"
        "      fichier, sous son nom, avec le modèle choisi dans l'éditeur. --force\n"
        "      remplace un dossier existant qui ne vient pas d'une exportation.\n"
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
    if (!first.startsWith(QLatin1String("--"))) return std::nullopt;

    QStringList rest;
    for (int i = 2; i < argc; ++i) rest << QString::fromLocal8Bit(argv[i]);
    if (first == QLatin1String("--info") && rest.size() == 1) {
        HeadlessApp app(argc, argv);
        return info(rest[0]);
    }
    if (first == QLatin1String("--export")) return ExportCommandLine::run(argc, argv, rest);
    if (first == QLatin1String("--from-images") && rest.size() >= 2) {
        HeadlessApp app(argc, argv);
        return fromImages(rest[0], rest.mid(1));
    }
    print(stderr, QStringLiteral("Arguments incorrects : %1\n\n").arg(first) + helpText());
    return 2;
}
