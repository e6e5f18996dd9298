#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QProcess>
#include <QTemporaryDir>
#include <functional>

#include "app/ExportTourAction.h"
#include "app/general.h"
#include "common/ProgramRun.h"
#include "common/TestDialogs.h"
#include "common/TestMessageBoxes.h"
#include "export/ExportFolder.h"
#include "export/TemplateSetting.h"
#include "model/TourBuilder.h"
#include "model/CaptureRecorder.h"
#include "model/Tour.h"
#include "storage/TourFile.h"

namespace {

using Answer = MessageBoxes::Answer;

// Every file and link under a folder with its bytes (or a digest of them) (a link: where it
// points), folders as names alone.
QMap<QString, QString> snapshot(const QString& root) {
    QMap<QString, QString> files;
    QDirIterator it(root, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo entry(it.next());
        const QString name = QDir(root).relativeFilePath(entry.filePath());
        if (entry.isSymLink()) {
            files[name] = "-> " + entry.symLinkTarget();
        } else if (entry.isDir()) {
            files[name] = "<dossier>";
        } else {
            QFile f(entry.filePath());
            const QByteArray bytes = f.open(QIODevice::ReadOnly) ? f.readAll() : "<illisible>";
            files[name] =
                bytes.size() < 40 ? QString::fromUtf8(bytes) : QString::number(qHash(bytes), 16);
        }
    }
    return files;
}

std::string describe(const QMap<QString, QString>& files) {
    QStringList lines;
    for (auto it = files.cbegin(); it != files.cend(); ++it) lines << it.key() + ": " + it.value();
    return lines.join('\n').toStdString();
}

void write(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// One place the author exports to, as it stands before the export, and what must happen.
// Paths are relative to a scratch folder holding "tours/demo.plr" and the template
// "modele/script.txt" unless the case moves them.
struct FolderCase {
    const char* name;
    const char* target;  // relative; "tours/demo" is where the export goes by default
    std::function<void(const QString& root)> prepare;
    const char* refusal;  // start of the refusal's text after the folder, none: exported
    const char* tourAt = "tours/demo.plr";
    const char* templateAt = "modele/script.txt";
};

const char* const OtherFiles = " contient des fichiers qui ne viennent pas de l'exportation";

void earlierExport(const QString& folder, const QStringList& files, bool listed = true) {
    for (const QString& f : files) write(folder + "/" + f, "ancien " + f.toUtf8());
    if (listed) {
        ExportFolder::mark(folder, files);
    } else {
        // As the first exports marked their folders: no list.
        write(folder + "/.pelorama-export",
              "Pelorama: HTML export of a tour. The next export replaces this folder.\n");
    }
}

const FolderCase folderCases[] = {
    {"Absent", "tours/demo", [](const QString&) {}, nullptr},
    {"EmptyFolder", "tours/demo", [](const QString& r) { QDir(r).mkpath("tours/demo"); }, nullptr},
    {"EarlierExport", "tours/demo",
     [](const QString& r) {
         earlierExport(r + "/tours/demo", {"demo.htm", "demo.txt", "vieux_bk.png"});
     },
     nullptr},
    {"EarlierExportWithoutList", "tours/demo",
     [](const QString& r) {
         earlierExport(r + "/tours/demo", {"demo.htm", "demo.txt"}, false);
     },
     nullptr},
    {"EarlierExportWithoutListHoldingMore", "tours/demo",
     [](const QString& r) {
         earlierExport(r + "/tours/demo", {"demo.htm", "vieux_bk.png"}, false);
     },
     OtherFiles},
    {"EarlierExportWithAFileOfTheAuthor", "tours/demo",
     [](const QString& r) {
         earlierExport(r + "/tours/demo", {"demo.htm", "demo.txt"});
         write(r + "/tours/demo/mes-notes.txt", "à moi");
     },
     OtherFiles},
    {"EarlierExportWithAFolderInPlaceOfAFile", "tours/demo",
     [](const QString& r) {
         earlierExport(r + "/tours/demo", {"demo.htm"});
         QFile::remove(r + "/tours/demo/demo.htm");
         write(r + "/tours/demo/demo.htm/garder.txt", "à moi");
     },
     OtherFiles},
    {"EarlierExportWithALinkInPlaceOfAFile", "tours/demo",
     [](const QString& r) {
         earlierExport(r + "/tours/demo", {"demo.htm", "demo.txt"});
         write(r + "/precieux.txt", "à moi");
         QFile::remove(r + "/tours/demo/demo.txt");
         QFile::link(r + "/precieux.txt", r + "/tours/demo/demo.txt");
     },
     OtherFiles},
    {"FolderOfTheAuthor", "tours/demo",
     [](const QString& r) { write(r + "/tours/demo/lettre.odt", "à moi"); }, OtherFiles},
    {"HiddenFileOfTheAuthor", "tours/demo",
     [](const QString& r) { write(r + "/tours/demo/.config", "à moi"); }, OtherFiles},
    {"AFile", "tours/demo", [](const QString& r) { write(r + "/tours/demo", "à moi"); },
     " n'est pas un dossier"},
    {"ALinkToAFolder", "tours/demo",
     [](const QString& r) {
         QDir(r).mkpath("ailleurs");
         QFile::link(r + "/ailleurs", r + "/tours/demo");
     },
     " est un lien symbolique"},
    {"TheToursOwnFolder", "tours", [](const QString&) {}, " contient le tour"},
    {"AParentOfTheTour", ".", [](const QString&) {}, " contient le tour"},
    {"TheTourInsideAnEarlierExport", "tours/demo", [](const QString&) {}, " contient le tour",
     "tours/demo/demo.plr"},
    {"TheTemplatesFolder", "modele", [](const QString&) {}, " contient le modèle"},
    {"AParentOfTheTemplate", "tours/demo", [](const QString&) {}, " contient le modèle",
     "tours/demo.plr", "tours/demo/modele/script.txt"},
};

void PrintTo(const FolderCase& c, std::ostream* os) {
    *os << c.name;
}

enum class Front { Editor, CommandLine };

class ExportFolderRulesTest : public ::testing::TestWithParam<std::tuple<FolderCase, Front>> {
  protected:
    void SetUp() override {
        const FolderCase& c = std::get<0>(GetParam());
        root = QDir(dir.path()).canonicalPath();
        tourFile = root + "/" + c.tourAt;
        templatePath = root + "/" + c.templateAt;
        target = QDir::cleanPath(root + "/" + c.target);
        QDir().mkpath(QFileInfo(tourFile).absolutePath());
        c.prepare(root);
        write(templatePath, "<html><script><%SLIDES%></script></html>");
        write(QFileInfo(templatePath).absolutePath() + "/player.js", "// lecteur");

        TourBuilder build;

        Tour& tour = build.tour();
        build.setSizeX(40);
        build.setSizeY(30);
        QImage screen(40, 30, QImage::Format_RGB32);
        screen.fill(Qt::darkCyan);
        CaptureRecorder(tour).RecordCapture(Picture::bitmap(screen), std::nullopt);
        ASSERT_TRUE(TourFile::write(tour, tourFile));
    }

    // Runs the export into the case's target; its refusal, if any.
    QString exportTour() {
        return std::get<1>(GetParam()) == Front::Editor ? fromEditor() : fromCommandLine();
    }

    QString fromCommandLine() {
        const ProgramRun run =
            runProgram({"--export", tourFile, "--template", templatePath, "--out", target},
                       programEnvironment(dir.filePath("config")));
        if (run.code == 0) return QString();
        // The refusal is the last line, alone.
        return run.err.trimmed().split('\n').last();
    }

    // The editor exports beside the tour; another target is reached through the folder
    // dialog, after the default folder was refused.
    QString fromEditor() {
        TemplateSetting::store(templatePath);
        TourFile::ReadResult read = TourFile::read(tourFile);
        EXPECT_TRUE(read.tour);
        if (!read.tour) return "illisible";
        CurrentTour = std::move(read.tour);
        const QString beside = ExportFolder::forTour(tourFile);
        TestDialogs dialogs;
        ScriptedMessageBoxes boxes{Answer::Ok};
        QString refusal;
        const bool besideExisted = QFileInfo::exists(beside);
        if (target != beside) {
            // The default place holds a folder of the author's, so the export asks for
            // another one.
            write(beside + "/autre.txt", "à moi");
            boxes.push(Answer::Ok);
            dialogs.chooseFile(ScriptedDialogs::Kind::Folder, target);
        }
        boxes.push(Answer::Cancel);  // the next refusal, or the browser question
        ExportTourAction(nullptr, [](const QUrl&) { return true; }).run();
        const QString last = boxes.shown().last().text;
        if (!last.startsWith("Voulez-vous voir")) refusal = last;
        if (target != beside) {
            QFile::remove(beside + "/autre.txt");
            if (!besideExisted) QDir().rmdir(beside);
        }
        CurrentTour.reset();
        TemplateSetting::remove();
        return refusal;
    }

    QTemporaryDir dir;
    QString root;
    QString tourFile;
    QString templatePath;
    QString target;
};

TEST_P(ExportFolderRulesTest, ExportsOrLeavesEveryFileAsItWas) {
    const FolderCase& c = std::get<0>(GetParam());
    const QMap<QString, QString> before = snapshot(root);
    const QString refusal = exportTour();
    const QMap<QString, QString> after = snapshot(root);
    if (c.refusal) {
        EXPECT_TRUE(refusal.startsWith(target + QString::fromUtf8(c.refusal)))
            << refusal.toStdString();
        EXPECT_EQ(describe(after), describe(before));
        return;
    }
    EXPECT_EQ(refusal, QString());
    EXPECT_TRUE(QFileInfo(target + "/demo.htm").isFile());
    EXPECT_EQ(after.value(QDir(root).relativeFilePath(target) + "/player.js"), "// lecteur");
    QStringList listed;
    ASSERT_TRUE(ExportFolder::listedFiles(target, listed));
    listed.sort();
    EXPECT_EQ(ExportFolder::entries(target), listed);
    // Outside the export folder, nothing moved.
    const QString inside = QDir(root).relativeFilePath(target) + "/";
    auto outside = [&](QMap<QString, QString> files) {
        for (auto it = files.begin(); it != files.end();)
            it = it.key().startsWith(inside) || it.key() + "/" == inside ? files.erase(it)
                                                                         : std::next(it);
        return files;
    };
    EXPECT_EQ(describe(outside(after)), describe(outside(before)));
}

INSTANTIATE_TEST_SUITE_P(Cases, ExportFolderRulesTest,
                         ::testing::Combine(::testing::ValuesIn(folderCases),
                                            ::testing::Values(Front::Editor, Front::CommandLine)),
                         [](const ::testing::TestParamInfo<std::tuple<FolderCase, Front>>& info) {
                             return std::string(std::get<0>(info.param).name) +
                                    (std::get<1>(info.param) == Front::Editor ? "_Editor"
                                                                              : "_CommandLine");
                         });

}  // namespace
