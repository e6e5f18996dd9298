// Whole tour files: the one line a person reads when a file cannot be opened.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <functional>

#include "frame/GestionErr.h"
#include "model/CaptureRecorder.h"
#include "model/Tour.h"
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

// A tour of `slides` captures of noise (which compresses badly: the file grows with it).
std::unique_ptr<Tour> tourOf(const QString& name, int slides, int seed = 1) {
    auto tour = std::make_unique<Tour>();
    tour->Init();
    tour->setMyName(name);
    tour->setSizeX(64);
    tour->setSizeY(48);
    CaptureRecorder recorder(*tour);
    QRandomGenerator random{quint32(seed)};
    for (int i = 0; i < slides; ++i) {
        QImage image(64, 48, QImage::Format_RGB32);
        for (int y = 0; y < 48; ++y)
            for (int x = 0; x < 64; ++x) image.setPixel(x, y, 0xFF000000 | random.generate());
        recorder.RecordCapture(Picture::bitmap(image), std::nullopt);
    }
    return tour;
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
         [](const QString& p) { return "Erreur à l'ouverture de " + p; }},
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
             data.SSeek(4 + 2 * keyLength + 4);
             data.WriteData(qint32(64));  // an original size shorter than its header says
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

}  // namespace
