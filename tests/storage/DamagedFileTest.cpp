// Damaged files as they come: our own files cut short or hit at random, opened from
// memory and from disk. The crafted shapes are in CompoundFileReaderTest.

#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QtEndian>
#include <cstdio>
#include <functional>

#include "StorageTestSupport.h"
#include "common/TestMessageBoxes.h"
#include "storage/CompoundFile.h"
#include "storage/FileDamage.h"
#include "storage/StgError.h"

namespace {

// Whatever reaches the process's standard error while it lives.
class StderrCapture {
  public:
    StderrCapture() : m_file(std::tmpfile()) {
        std::fflush(stderr);
        m_saved = dup(STDERR_FILENO);
        dup2(fileno(m_file), STDERR_FILENO);
    }
    ~StderrCapture() {
        restore();
        std::fclose(m_file);
    }
    QByteArray text() {
        restore();
        std::rewind(m_file);
        QByteArray bytes;
        char buffer[512];
        while (const size_t n = std::fread(buffer, 1, sizeof buffer, m_file))
            bytes.append(buffer, qsizetype(n));
        return bytes;
    }

  private:
    void restore() {
        if (m_saved < 0) return;
        std::fflush(stderr);
        dup2(m_saved, STDERR_FILENO);
        close(m_saved);
        m_saved = -1;
    }
    std::FILE* m_file;
    int m_saved = -1;
};

class DamagedFileTest : public StorageFileTest {
  protected:
    // A small tour-like file: a stream in the small-block area, one in big blocks, a
    // storage with a stream.
    QByteArray goodFile() {
        {
            Storage root = newFile(QStringLiteral("good.plr"));
            root.CreateStream("general").WriteData(QStringLiteral("Nouveau Tour"));
            root.CreateStream("picture").WriteBuf(QByteArray(9000, 'p'));
            root.CreateStorage("slides").CreateStream("length").WriteData(qint32(0));
            root.Commit();
        }
        QFile f(path("good.plr"));
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        return f.readAll();
    }

    // The directory entry of `name`, which starts with the name in UTF-16.
    static qsizetype entryOf(const QByteArray& file, const QString& name) {
        const QByteArray utf16(reinterpret_cast<const char*>(name.utf16()), name.size() * 2);
        return file.indexOf(utf16);
    }
    static void put32(QByteArray& bytes, qsizetype at, quint32 value) {
        qToLittleEndian<quint32>(value, bytes.data() + at);
    }

    QString write(const QByteArray& bytes, const QString& name = QStringLiteral("bad.plr")) {
        QFile f(path(name));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return f.fileName();
    }

    // Loads the bytes; a damaged file must give an error of the storage layer, or a tree
    // whose streams the file can hold.
    static std::optional<PeloramaError> load(const QByteArray& bytes) {
        try {
            const auto root = CompoundFile::fromBytes(bytes);
            EXPECT_LE(totalStreamBytes(*root), bytes.size());
            return std::nullopt;
        } catch (const PeloramaError& e) {
            return e;
        }
    }
    // The same bytes opened from disk, where large streams stay in the file until read:
    // the damage may then show only when a stream is read, and must show there.
    std::optional<PeloramaError> loadFromDisk(const QByteArray& bytes) {
        const QString file = write(bytes, QStringLiteral("disk.plr"));
        try {
            const auto compound = CompoundFile::open(file);
            readAll(*compound->root());
            return std::nullopt;
        } catch (const PeloramaError& e) {
            return e;
        }
    }
    static void readAll(CompoundFile::StorageNode& node) {
        for (auto& element : node.elements) {
            if (auto* s = std::get_if<std::shared_ptr<CompoundFile::StreamNode>>(&element))
                (*s)->flat();
            else
                readAll(*std::get<std::shared_ptr<CompoundFile::StorageNode>>(element));
        }
    }
    static qint64 totalStreamBytes(const CompoundFile::StorageNode& node) {
        qint64 total = 0;
        for (const auto& element : node.elements) {
            if (const auto* s = std::get_if<std::shared_ptr<CompoundFile::StreamNode>>(&element))
                total += (*s)->bytes.size();
            else
                total += totalStreamBytes(
                    *std::get<std::shared_ptr<CompoundFile::StorageNode>>(element));
        }
        return total;
    }
};

TEST_F(DamagedFileTest, TruncatedFilesGiveAnError) {
    const QByteArray good = goodFile();
    ASSERT_FALSE(load(good));
    for (const qsizetype length :
         {qsizetype(0), qsizetype(7), qsizetype(8), qsizetype(511), qsizetype(512), qsizetype(1000),
          good.size() / 2, good.size() - 512, good.size() - 1}) {
        SCOPED_TRACE(length);
        const auto error = load(good.first(length));
        ASSERT_TRUE(error);
        EXPECT_TRUE(error->number() == StgError::InvalidHeader ||
                    error->number() == StgError::DocfileCorrupt)
            << error->number();
    }
}

// Opening is a plain call now: a damaged file is an error for the caller to tell, never a
// dialog of its own (the test main fails any).
TEST_F(DamagedFileTest, ADamagedFileOpenedFromDiskAsksNothing) {
    QByteArray bad = goodFile();
    put32(bad, 0x30, 0x00FFFFF0);  // the directory outside the file
    const QString file = write(bad);
    StderrCapture err;
    try {
        mdlStorage::OpenFileStorage(file);
        ADD_FAILURE() << "opened a damaged file";
    } catch (const FileDamage& e) {
        EXPECT_EQ(e.part(), "répertoire illisible");
    }
    EXPECT_TRUE(err.text().isEmpty()) << err.text().toStdString();
}

// Large streams stay in the file until read; a file cut short by another program in the
// meantime must end in an error, not in zeros taken for pictures, nor in a crash.
TEST_F(DamagedFileTest, FileCutShortAfterOpeningIsToldChangedWhenTheStreamIsRead) {
    const QByteArray picture = QByteArray(200000, 'p');
    {
        Storage root = newFile(QStringLiteral("cut.plr"));
        root.CreateStream("picture").WriteBuf(picture);
        root.Commit();
    }
    Storage root = mdlStorage::OpenFileStorage(path("cut.plr"));
    std::optional<Stream> stream = root.OpenStream("picture");
    ASSERT_TRUE(stream);
    EXPECT_EQ(stream->ReadBuf(10), picture.first(10));

    ASSERT_TRUE(QFile::resize(path("cut.plr"), 4096));
    StderrCapture err;
    stream->SSeek(0);
    try {
        (void)stream->ReadBuf(qint32(picture.size()));
        ADD_FAILURE() << "a read past the end of the file succeeded";
    } catch (const PeloramaError& e) {
        // Cut by another program since it was opened: told as a changed file.
        EXPECT_EQ(e.number(), ErrNo::FileChanged) << e.description().toStdString();
    }
    EXPECT_TRUE(err.text().isEmpty()) << err.text().toStdString();
}

// Every element of an open file reads through its own copy of the file's input; the
// descriptor must go when the last of them does, or an editor session runs out of them.
TEST_F(DamagedFileTest, OpeningAndDroppingFilesLeavesNoDescriptorBehind) {
    const auto openDescriptors = [] {
        return QDir(QStringLiteral("/proc/self/fd"))
            .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System)
            .size();
    };
    {
        Storage root = newFile(QStringLiteral("fd.plr"));
        for (int i = 0; i < 5; ++i)
            root.CreateStorage(QString::number(i))
                .CreateStream("data")
                .WriteBuf(QByteArray(9000, char(i)));
        root.Commit();
    }
    const qsizetype before = openDescriptors();
    for (int round = 0; round < 300; ++round) {
        Storage root = mdlStorage::OpenFileStorage(path("fd.plr"));
        std::optional<Stream> data =
            root.OpenStorage(QString::number(round % 5))->OpenStream("data");
        ASSERT_TRUE(data);
        ASSERT_EQ(data->ReadBuf(9000), QByteArray(9000, char(round % 5)));
    }
    EXPECT_EQ(openDescriptors(), before);
}

// Random damage anywhere past the header: never a crash, never more memory than the file.
TEST_F(DamagedFileTest, RandomDamageNeverCrashes) {
    const QByteArray good = goodFile();
    QRandomGenerator random(20240611);
    StderrCapture err;
    for (int round = 0; round < 300; ++round) {
        QByteArray bad = good;
        const int hits = 1 + random.bounded(8);
        for (int i = 0; i < hits; ++i)
            bad[random.bounded(qint32(bad.size()))] = char(random.bounded(256));
        for (const auto& error : {load(bad), loadFromDisk(bad)}) {
            if (error) {
                EXPECT_TRUE(error->number() == StgError::InvalidHeader ||
                            error->number() == StgError::DocfileCorrupt)
                    << error->number();
            }
        }
    }
    EXPECT_TRUE(err.text().isEmpty()) << err.text().toStdString();
}

}  // namespace
