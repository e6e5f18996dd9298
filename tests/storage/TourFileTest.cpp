// Whole tour files: the one line a person reads when a file cannot be opened, and saves
// that never lose the file nor its backup, whatever stops them.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/time.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtEndian>
#include <functional>

#include "common/ChildProcess.h"
#include "frame/GestionErr.h"
#include "model/CaptureRecorder.h"
#include "model/Tour.h"
#include "model/TourBuilder.h"
#include "storage/FileReplacement.h"
#include "storage/FileSystemError.h"
#include "storage/TourFile.h"
#include "storage/TourFormat.h"
#include "storage/mdlStorage.h"

namespace {

QByteArray bytesOf(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void writeBytes(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

void ageByTwoMinutes(const QString& path) {
    const QDateTime then = QDateTime::currentDateTime().addSecs(-120);
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    ASSERT_TRUE(f.setFileTime(then, QFileDevice::FileModificationTime));
}

// A tour of `slides` captures of noise (which compresses badly: the file grows with it).
// `minor` is the version the tour was read with.
std::unique_ptr<Tour> tourOf(const QString& name, int slides, int seed = 1,
                             qint16 minor = Tour::ProgramMinor) {
    TourBuilder build;
    build.setMyName(name);
    build.setSizeX(64);
    build.setSizeY(48);
    build.setVersion(Tour::ProgramMajor, minor);
    Tour* tour = &build.tour();
    CaptureRecorder recorder(*tour);
    QRandomGenerator random{quint32(seed)};
    for (int i = 0; i < slides; ++i) {
        QImage image(64, 48, QImage::Format_RGB32);
        for (int y = 0; y < 48; ++y)
            for (int x = 0; x < 64; ++x) image.setPixel(x, y, 0xFF000000 | random.generate());
        recorder.RecordCapture(Picture::bitmap(image), std::nullopt);
    }
    return build.finish();
}

class TourFileTest : public ::testing::Test {
  public:
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }
    QString path(const QString& name) const { return dir.filePath(name); }
    // Whatever an interrupted save could leave behind.
    QStringList temporaries(const QString& folder = {}) const {
        QStringList found;
        for (const QString& name :
             QDir(folder.isEmpty() ? dir.path() : folder)
                 .entryList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot))
            if (name.startsWith('.')) found << name;
        return found;
    }
    QTemporaryDir dir;
};

// ---- opening ----

QString logText() {
    return QString::fromUtf8(bytesOf(GestionErr::instance().logPath()));
}

struct Unreadable {
    const char* what;
    std::function<void(const QString& path)> make;
    std::function<QString(const QString& path)> message;
};

TEST_F(TourFileTest, AFileThatCannotBeOpenedGivesOneFrenchLineAndOneLogRecord) {
    const auto notATour = [](const QString& p) { return p + " n'est pas un tour Pelorama"; };
    const auto damagedIn = [](const char* part) {
        return [part](const QString& p) { return p + " est endommagé : " + part; };
    };
    // A saved tour of three pictures, then changed through `change`.
    const auto tourChangedBy = [](std::function<void(Storage&)> change) {
        return [change](const QString& p) {
            ASSERT_TRUE(TourFile::write(*tourOf("t", 3), p));
            Storage root = mdlStorage::OpenFileStorage(p);
            change(root);
            root.Commit(0);
        };
    };
    const auto poke = [](Storage& root, const QStringList& where, qint64 at, qint32 value) {
        Storage stg = root;
        for (const QString& name : where.mid(0, where.size() - 1)) stg = *stg.OpenStorage(name);
        Stream s = *stg.OpenStream(where.last());
        s.SSeek(at);
        s.WriteData(value);
    };
    const Unreadable cases[] = {
        {"a missing file", [](const QString&) {},
         [](const QString& p) {
             return "Erreur à l'ouverture de " + p + " : fichier introuvable";
         }},
        {"a folder", [](const QString& p) { QDir().mkpath(p); },
         [](const QString& p) {
             return "Erreur à l'ouverture de " + p + " : un dossier porte ce nom";
         }},
        {"an empty file", [](const QString& p) { writeBytes(p, {}); }, notATour},
        {"a text", [](const QString& p) { writeBytes(p, "Liste des courses\n- pain\n"); },
         notATour},
        {"a picture",
         [](const QString& p) {
             QImage image(20, 20, QImage::Format_RGB32);
             image.fill(Qt::red);
             ASSERT_TRUE(image.save(p, "PNG"));
         },
         notATour},
        {"a compound file without a tour",
         [](const QString& p) { mdlStorage::CreateFileStorage(p, true, true, true).Commit(0); },
         notATour},
        {"a tour cut in half",
         [](const QString& p) {
             ASSERT_TRUE(TourFile::write(*tourOf("t", 3), p));
             ASSERT_TRUE(QFile::resize(p, QFileInfo(p).size() / 2));
         },
         damagedIn("table d'allocation illisible")},
        {"a tour whose third picture is damaged", tourChangedBy([&](Storage& root) {
             Stream data = *root.OpenStorage("bkgImgs")->OpenStorage(" 3")->OpenStream("data");
             const qint32 keyLength = data.ReadData<qint32>();
             data.SSeek(4 + 2 * keyLength);
             data.WriteData(qint32(1) << 30);  // more bytes than its record holds
         }),
         damagedIn("image 3 illisible")},
        {"a slide count of 2^31", tourChangedBy([&](Storage& root) {
             poke(root, {"slides", "length"}, 0, qint32(0x80000000));
         }),
         damagedIn("liste des diapositives illisible")},
        {"a newer version", tourChangedBy([&](Storage& root) {
             Stream general = *root.OpenStream("general");
             general.WriteData(qint16(1));
         }),
         [](const QString& p) {
             return "Fichier non lisible : version postérieure à celle du programme !\r\n" + p;
         }},
    };
    for (const Unreadable& c : cases) {
        SCOPED_TRACE(c.what);
        const QString file = path(QStringLiteral("%1.plr").arg(QString(c.what).replace(' ', '-')));
        c.make(file);
        const qsizetype logRecords = logText().count("Ouverture de ");

        const TourFile::ReadResult read = TourFile::read(file);
        EXPECT_FALSE(read.tour);
        EXPECT_EQ(read.error, c.message(file));
        EXPECT_EQ(logText().count("Ouverture de "), logRecords + 1);
        if (QString(c.what) != "a newer version") {
            // One line, with no number of ours and nothing a terminal would act on.
            static const QRegularExpression control(QStringLiteral("[\\x00-\\x1F\\x7F]"));
            EXPECT_FALSE(read.error.contains(control));
            EXPECT_FALSE(QString(read.error)
                             .remove(file)
                             .contains(QRegularExpression(QStringLiteral("\\d{3,}"))));
        }
    }
}

// Pictures are checked by their first bytes when a tour is opened: a header that
// announces more than its picture holds is found then, not when the slide is shown.
TEST_F(TourFileTest, ASoundTourOpensWhole) {
    const auto tour = tourOf("Démo", 4);
    ASSERT_TRUE(TourFile::write(*tour, path("t.plr")));
    const TourFile::ReadResult read = TourFile::read(path("t.plr"));
    ASSERT_TRUE(read.tour) << read.error.toStdString();
    EXPECT_TRUE(read.error.isEmpty());
    EXPECT_EQ(read.tour->myName(), "Démo");
    EXPECT_EQ(read.tour->slides()->Count(), 4);
    EXPECT_EQ(read.tour->Bkgds()->Count(), 4);
    EXPECT_FALSE(read.tour->dirty());
}

// ---- saving ----

TEST_F(TourFileTest, SavingKeepsThePreviousFileAsABackupMadeWithoutCopying) {
    const QString file = path("t.plr");
    ASSERT_TRUE(TourFile::write(*tourOf("first", 1), file));
    const QByteArray first = bytesOf(file);
    struct stat before {};
    ASSERT_EQ(::stat(QFile::encodeName(file).constData(), &before), 0);

    ASSERT_TRUE(TourFile::write(*tourOf("second", 2), file));
    EXPECT_EQ(bytesOf(file + ".bak"), first);
    struct stat backup {};
    ASSERT_EQ(::stat(QFile::encodeName(file + ".bak").constData(), &backup), 0);
    EXPECT_EQ(backup.st_ino, before.st_ino);  // the old file itself, under its new name

    ASSERT_TRUE(TourFile::write(*tourOf("third", 1), file));
    EXPECT_NE(bytesOf(file + ".bak"), first);
    EXPECT_EQ(TourFile::read(file + ".bak").tour->myName(), "second");
    EXPECT_TRUE(temporaries().isEmpty()) << temporaries().join(' ').toStdString();
}

TEST_F(TourFileTest, ASaveThroughASymbolicLinkWritesTheLinkedFileAndKeepsTheLink) {
    ASSERT_TRUE(QDir(dir.path()).mkdir("real"));
    const QString real = path("real/t.plr");
    ASSERT_TRUE(TourFile::write(*tourOf("old", 1), real));
    const QByteArray old = bytesOf(real);
    ASSERT_EQ(::symlink("real/t.plr", QFile::encodeName(path("link.plr")).constData()), 0);

    ASSERT_TRUE(TourFile::write(*tourOf("new", 2), path("link.plr")));
    EXPECT_TRUE(QFileInfo(path("link.plr")).isSymLink());
    EXPECT_EQ(TourFile::read(real).tour->myName(), "new");
    EXPECT_EQ(bytesOf(real + ".bak"), old);
    EXPECT_TRUE(temporaries().isEmpty());
    EXPECT_TRUE(temporaries(path("real")).isEmpty());
}

struct Refusal {
    const char* what;
    std::function<QString(TourFileTest&)> target;  // prepares and returns the path
    std::function<void()> inChild;                 // what the saving process may not do
    const char* reason;
};

TEST_F(TourFileTest, AFailedSaveSaysWhyAndChangesNothing) {
    const Refusal refusals[] = {
        {"a read-only folder",
         [](TourFileTest& t) {
             const QString folder = t.path("locked");
             QDir(t.dir.path()).mkdir("locked");
             ::chmod(QFile::encodeName(t.dir.path()).constData(), 0755);
             ::chmod(QFile::encodeName(folder).constData(), 0555);
             return folder + "/t.plr";
         },
         becomeOrdinaryUser, "permission refusée"},
        {"a file-size limit, as on a full disk", [](TourFileTest& t) { return t.path("t.plr"); },
         [] { limitFileSize(8 * 1024); }, "disque plein"},
        {"a read-only file",
         [](TourFileTest& t) {
             const QString file = t.path("kept.plr");
             EXPECT_TRUE(TourFile::write(*tourOf("kept", 1), file));
             ::chmod(QFile::encodeName(file).constData(), 0444);
             return file;
         },
         [] {}, "permission refusée"},
        {"a link to a device",
         [](TourFileTest& t) {
             ::symlink("/dev/null", QFile::encodeName(t.path("null.plr")).constData());
             return t.path("null.plr");
         },
         [] {}, "ce n'est pas un fichier ordinaire"},
        {"a folder in the file's place",
         [](TourFileTest& t) {
             QDir(t.dir.path()).mkdir("taken.plr");
             return t.path("taken.plr");
         },
         [] {}, "un dossier porte ce nom"},
    };
    for (const Refusal& r : refusals) {
        SCOPED_TRACE(r.what);
        const QString file = r.target(*this);
        const QByteArray before = bytesOf(file);
        const auto tour = tourOf("new", 3);
        const ChildRun run = runInChild([&] {
            r.inChild();
            const TourFile::WriteResult written = TourFile::write(*tour, file);
            return written ? QByteArray("written") : written.reason.toUtf8();
        });
        ASSERT_TRUE(run.exited);
        EXPECT_EQ(QString::fromUtf8(run.output), r.reason);
        EXPECT_EQ(bytesOf(file), before);
        EXPECT_TRUE(temporaries(QFileInfo(file).absolutePath()).isEmpty());
    }
}

// When the backup must be copied (a file system without second names) and the copy does
// not fit, the save fails and the earlier backup is still there.
TEST_F(TourFileTest, ABackupThatDoesNotFitLeavesTheEarlierOne) {
    const QString file = path("t.plr");
    ASSERT_TRUE(TourFile::write(*tourOf("oldest", 1), file));
    ASSERT_TRUE(TourFile::write(*tourOf("old", 40), file));
    const QByteArray old = bytesOf(file);
    const QByteArray oldest = bytesOf(file + ".bak");
    ASSERT_GT(old.size(), 64 * 1024);

    const ChildRun run = runInChild([&] {
        limitFileSize(64 * 1024);
        FileReplacement replacement(file);
        replacement.file().write(QByteArray(1000, 'n'));
        try {
            replacement.keepBackup(FileReplacement::Backup::Copy);
        } catch (const FileSystemError& e) {
            return e.reason().toUtf8();
        }
        return QByteArray("copied");
    });
    ASSERT_TRUE(run.exited);
    EXPECT_EQ(QString::fromUtf8(run.output), "disque plein");
    EXPECT_EQ(bytesOf(file), old);
    EXPECT_EQ(bytesOf(file + ".bak"), oldest);
    EXPECT_TRUE(temporaries().isEmpty()) << temporaries().join(' ').toStdString();

    // By a second name, the backup takes no room: the same limit lets a small save through.
    const ChildRun linked = runInChild([&] {
        limitFileSize(64 * 1024);
        return TourFile::write(*tourOf("small", 1), file) ? QByteArray("written") : QByteArray();
    });
    EXPECT_EQ(linked.output, "written");
    EXPECT_EQ(bytesOf(file + ".bak"), old);
}

// Saves killed at random moments, one after the other: the file is always the old tour or
// the new one, whole, there is always a backup, and what the killed save left is removed
// by a save once it is old enough.
TEST_F(TourFileTest, ASaveKilledAtAnyMomentLosesNothing) {
    const QString file = path("t.plr");
    const auto a = tourOf("A", 6, 1);
    const auto b = tourOf("B", 6, 2);
    ASSERT_TRUE(TourFile::write(*a, path("a.ref")));
    ASSERT_TRUE(TourFile::write(*b, path("b.ref")));
    const QByteArray refA = bytesOf(path("a.ref"));
    const QByteArray refB = bytesOf(path("b.ref"));
    ASSERT_NE(refA, refB);
    ASSERT_TRUE(TourFile::write(*a, file));
    ASSERT_TRUE(TourFile::write(*b, file));

    QElapsedTimer timer;
    timer.start();
    ASSERT_TRUE(TourFile::write(*a, file));
    const qint64 saveMicroseconds = qMax<qint64>(timer.nsecsElapsed() / 1000, 200);

    QRandomGenerator random(20250611);
    for (int round = 0; round < 40; ++round) {
        SCOPED_TRACE(round);
        const qint64 delay = 1 + random.bounded(3 * saveMicroseconds);
        const ChildRun run = runInChild([&] {
            itimerval alarm{};
            alarm.it_value.tv_sec = delay / 1000000;
            alarm.it_value.tv_usec = delay % 1000000;
            std::signal(SIGALRM, SIG_DFL);  // ends the process where it stands
            ::setitimer(ITIMER_REAL, &alarm, nullptr);
            for (int i = 0; i < 1000; ++i) TourFile::write(i % 2 ? *a : *b, file);
            return QByteArray();
        });
        EXPECT_FALSE(run.exited);
        const QByteArray now = bytesOf(file);
        EXPECT_TRUE(now == refA || now == refB);
        const QByteArray backup = bytesOf(file + ".bak");
        EXPECT_TRUE(backup == refA || backup == refB);

        // What the killed save left is ours, and goes with a save once it is a minute old.
        ASSERT_TRUE(TourFile::write(round % 2 ? *a : *b, file));
        for (const QString& name : temporaries()) {
            EXPECT_TRUE(FileReplacement::isTemporaryName(name)) << name.toStdString();
            ageByTwoMinutes(path(name));
        }
        ASSERT_TRUE(TourFile::write(round % 2 ? *a : *b, file));
        EXPECT_TRUE(temporaries().isEmpty()) << temporaries().join(' ').toStdString();
    }
}

}  // namespace

namespace {

// The version a save writes is chosen for that save; the tour takes it only once the
// file is in place.
TEST(TourFileVersionTest, TheTourTakesTheWrittenVersionOnceTheFileIsInPlace) {
    QTemporaryDir dir;
    std::unique_ptr<Tour> tour = tourOf("t", 2, 1, 2);
    const auto minorOnDisk = [&](const QString& file) {
        TourFile::ReadResult read = TourFile::read(file);
        return read.tour ? int(read.tour->Minor()) : -1;
    };
    ASSERT_TRUE(TourFile::write(*tour, dir.filePath("garde.plr")));
    EXPECT_EQ(minorOnDisk(dir.filePath("garde.plr")), 2);
    EXPECT_EQ(tour->Minor(), 2);

    EXPECT_FALSE(
        TourFile::write(*tour, dir.filePath("absent/t.plr"), TourFile::VersionChoice::Update));
    EXPECT_EQ(tour->Minor(), 2);

    ASSERT_TRUE(TourFile::write(*tour, dir.filePath("neuf.plr"), TourFile::VersionChoice::Update));
    EXPECT_EQ(minorOnDisk(dir.filePath("neuf.plr")), Tour::ProgramMinor);
    EXPECT_EQ(tour->Minor(), Tour::ProgramMinor);
}

}  // namespace
