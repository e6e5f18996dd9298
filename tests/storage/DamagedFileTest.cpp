// libgsf first: GLib's headers must not meet Qt's keyword macros.
#include <gsf/gsf-outfile-msole.h>
#include <gsf/gsf-outfile.h>
#include <gsf/gsf-output-stdio.h>
#include <gsf/gsf-output.h>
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
#include "storage/GsfLogCapture.h"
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

struct Damage {
    const char* what;
    std::function<void(QByteArray&)> apply;
    const char* logSays;  // part of what libgsf logs about it, quoted in the error
};

TEST_F(DamagedFileTest, DamagedTablesAndDirectoryGiveAnErrorQuotingLibgsf) {
    const QByteArray good = goodFile();
    const Damage damages[] = {
        {"allocation table sector out of range", [](QByteArray& b) { put32(b, 76, 0xFFFFA5FE); },
         "block"},
        {"stream larger than the file",
         [](QByteArray& b) { put32(b, entryOf(b, "picture") + 120, 0x7FFFFFF0); }, "size"},
        {"stream starting outside the file",
         [](QByteArray& b) { put32(b, entryOf(b, "picture") + 116, 0xFFFFFF00); }, "invalid"},
        {"stream whose chain breaks off",
         [](QByteArray& b) {
             // The picture's first sector now links to a free one.
             const quint32 first =
                 qFromLittleEndian<quint32>(b.constData() + entryOf(b, "picture") + 116);
             const quint32 fatSector = qFromLittleEndian<quint32>(b.constData() + 76);
             put32(b, (fatSector + 1) * 512 + 4 * first, 120);
         },
         "terminator"},
        {"small stream starting outside the mini stream",
         [](QByteArray& b) { put32(b, entryOf(b, "general") + 116, 0x00FFFFF0); }, ""},
    };
    for (const Damage& d : damages) {
        SCOPED_TRACE(d.what);
        QByteArray bad = good;
        d.apply(bad);
        ASSERT_NE(bad, good);
        StderrCapture err;
        for (const auto& error : {load(bad), loadFromDisk(bad)}) {
            ASSERT_TRUE(error);
            EXPECT_EQ(error->number(), StgError::DocfileCorrupt);
            EXPECT_TRUE(error->description().contains(d.logSays, Qt::CaseInsensitive))
                << error->description().toStdString();
        }
        EXPECT_TRUE(err.text().isEmpty()) << err.text().toStdString();
    }
}

TEST_F(DamagedFileTest, DamagedFileOpenedFromDiskReportsTheFile) {
    QByteArray bad = goodFile();
    put32(bad, entryOf(bad, "picture") + 116, 0xFFFFFF00);
    const QString file = write(bad);
    ScriptedMessageBoxes boxes{MessageBoxes::Answer::Ignore};
    StderrCapture err;
    EXPECT_THROW(mdlStorage::OpenFileStorage(file), PeloramaError);
    EXPECT_TRUE(err.text().isEmpty()) << err.text().toStdString();
    ASSERT_EQ(boxes.shown().size(), 1);
    EXPECT_TRUE(boxes.shown()[0].text.contains(file));
    EXPECT_TRUE(boxes.shown()[0].text.contains("libgsf"));
}

// Large streams stay in the file until read; a file cut short by another program in the
// meantime must end in an error, not in zeros taken for pictures, nor in a crash.
TEST_F(DamagedFileTest, FileCutShortAfterOpeningFailsWhenTheStreamIsRead) {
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
        EXPECT_EQ(e.number(), StgError::DocfileCorrupt);
        EXPECT_TRUE(e.description().contains("picture")) << e.description().toStdString();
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

// A directory nested deeper than any file of ours, written with libgsf itself.
TEST_F(DamagedFileTest, NestingBeyondTheLimitIsRefused) {
    const QString file = path("deep.plr");
    {
        GsfOutput* sink = gsf_output_stdio_new(QFile::encodeName(file).constData(), nullptr);
        ASSERT_TRUE(sink);
        GsfOutfile* root = gsf_outfile_msole_new(sink);
        std::vector<GsfOutput*> chain;
        GsfOutfile* parent = root;
        for (int depth = 0; depth <= CompoundFile::MaxDepth; ++depth) {
            GsfOutput* child = gsf_outfile_new_child(parent, "d", TRUE);
            chain.push_back(child);
            parent = GSF_OUTFILE(child);
        }
        for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
            gsf_output_close(*it);
            g_object_unref(*it);
        }
        gsf_output_close(GSF_OUTPUT(root));
        g_object_unref(root);
        g_object_unref(sink);
    }
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const auto error = load(f.readAll());
    ASSERT_TRUE(error);
    EXPECT_EQ(error->number(), StgError::DocfileCorrupt);
}

TEST(GsfLogCaptureTest, TheNewestCaptureCollectsAndNothingIsPrinted) {
    StderrCapture err;
    GsfLogCapture outer;
    g_log("libgsf:msole", G_LOG_LEVEL_WARNING, "first");
    {
        GsfLogCapture inner;
        g_log("libgsf", G_LOG_LEVEL_CRITICAL, "second");
        g_log("libgsf", G_LOG_LEVEL_MESSAGE, "just saying");
        EXPECT_EQ(inner.messages(), QStringList({"second", "just saying"}));
        EXPECT_EQ(inner.problems(), 1);
    }
    g_log("libgsf", G_LOG_LEVEL_WARNING, "third");
    EXPECT_EQ(outer.messages(), QStringList({"first", "third"}));
    EXPECT_EQ(outer.problems(), 2);
    EXPECT_TRUE(err.text().isEmpty()) << err.text().toStdString();
}

TEST(GsfLogCaptureTest, AFloodOfWarningsIsKeptShort) {
    GsfLogCapture log;
    for (int i = 0; i < 1000; ++i) g_log("libgsf:msole", G_LOG_LEVEL_WARNING, "bad sector %d", i);
    EXPECT_EQ(log.messages().size(), 20);
    EXPECT_EQ(log.problems(), 1000);
    EXPECT_TRUE(log.summary().contains("980"));
}

}  // namespace
