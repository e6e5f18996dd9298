// The compound files we write, checked against the container's own rules by a small
// reader written here from those rules, and read back by our reader and by olefile.

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QtEndian>
#include <csignal>
#include <cstring>
#include <functional>
#include <map>

#include "storage/CompoundFile.h"
#include "storage/CompoundFileWriter.h"
#include "storage/FileSystemError.h"
#include "storage/StgError.h"

namespace {

constexpr quint32 EndOfChain = 0xFFFFFFFE;
constexpr quint32 FreeSector = 0xFFFFFFFF;
constexpr quint32 NoStream = 0xFFFFFFFF;

quint32 u32(const QByteArray& bytes, qsizetype at) {
    return qFromLittleEndian<quint32>(bytes.constData() + at);
}
quint16 u16(const QByteArray& bytes, qsizetype at) {
    return qFromLittleEndian<quint16>(bytes.constData() + at);
}

// What a strict reader sees in a version-3 file: tables, entries, and each element's
// bytes found by following its chain. Every rule broken is recorded in `faults`.
struct Layout {
    struct Entry {
        QString name;
        int type = 0;
        bool red = false;
        quint32 left = NoStream, right = NoStream, child = NoStream;
        quint32 start = 0;
        quint32 size = 0;
    };

    explicit Layout(const QByteArray& file) : bytes(file) { parse(file); }

    void parse(const QByteArray& file) {
        if (!file.startsWith("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1")) return fault("signature");
        if (file.size() % 512 != 0) return fault("size not a whole number of sectors");
        if (u16(file, 0x1A) != 3 || u16(file, 0x1E) != 9 || u16(file, 0x20) != 6)
            return fault("not version 3 with 512/64-byte sectors");
        if (u32(file, 0x38) != 4096) return fault("mini stream cutoff");
        sectors = file.size() / 512 - 1;

        std::vector<quint32> fatSectors;
        const quint32 fatCount = u32(file, 0x2C);
        for (quint32 i = 0; i < fatCount && i < 109; ++i)
            fatSectors.push_back(u32(file, 0x4C + 4 * i));
        std::vector<quint32> difatChain;
        for (quint32 s = u32(file, 0x44), n = 0; s != EndOfChain; ++n) {
            if (s >= sectors || n > u32(file, 0x48)) return fault("DIFAT chain");
            difatChain.push_back(s);
            for (int i = 0; i < 127 && fatSectors.size() < fatCount; ++i)
                fatSectors.push_back(u32(file, offset(s) + 4 * i));
            s = u32(file, offset(s) + 508);
        }
        if (difatChain.size() != u32(file, 0x48)) return fault("DIFAT count");
        if (fatSectors.size() != fatCount) return fault("FAT sectors listed");
        for (quint32 s : fatSectors) {
            if (s >= sectors) return fault("FAT sector out of file");
            for (int i = 0; i < 128; ++i) fat.push_back(u32(file, offset(s) + 4 * i));
        }
        if (qsizetype(fat.size()) < sectors) return fault("FAT does not cover the file");
        for (quint32 s : fatSectors)
            if (fat[s] != 0xFFFFFFFD) fault("FAT sector not marked as such");
        for (quint32 s : difatChain)
            if (fat[s] != 0xFFFFFFFC) fault("DIFAT sector not marked as such");

        const QByteArray directory = chainBytes(u32(file, 0x30), fat, 512, file, 0);
        for (qsizetype at = 0; at + 128 <= directory.size(); at += 128) {
            Entry e;
            const int nameBytes = u16(directory, at + 0x40);
            e.type = quint8(directory[at + 0x42]);
            if (e.type != 0 && (nameBytes < 2 || nameBytes > 64 || nameBytes % 2))
                fault("name length");
            for (int i = 0; e.type != 0 && i < nameBytes / 2 - 1; ++i)
                e.name += QChar(u16(directory, at + 2 * i));
            e.red = directory[at + 0x43] == 0;
            e.left = u32(directory, at + 0x44);
            e.right = u32(directory, at + 0x48);
            e.child = u32(directory, at + 0x4C);
            e.start = u32(directory, at + 0x74);
            e.size = u32(directory, at + 0x78);
            if (u32(directory, at + 0x7C) != 0) fault("size above 32 bits");
            entries.push_back(e);
        }
        if (entries.empty() || entries[0].type != 5) return fault("root entry");

        const QByteArray miniFatBytes = u32(file, 0x3C) == EndOfChain
                                            ? QByteArray()
                                            : chainBytes(u32(file, 0x3C), fat, 512, file, 0);
        for (qsizetype at = 0; at + 4 <= miniFatBytes.size(); at += 4)
            miniFat.push_back(u32(miniFatBytes, at));
        miniStream = entries[0].size == 0
                         ? QByteArray()
                         : chainBytes(entries[0].start, fat, 512, file, entries[0].size);
    }

    qsizetype offset(quint32 sector) const { return (qsizetype(sector) + 1) * 512; }

    void fault(const std::string& what) { faults.push_back(what); }

    // Follows a chain, refusing loops and links outside the table.
    QByteArray chainBytes(quint32 start, const std::vector<quint32>& table, int unit,
                          const QByteArray& source, qint64 size) {
        QByteArray out;
        std::vector<bool> seen(table.size());
        for (quint32 s = start; s != EndOfChain;) {
            if (s >= table.size() || seen[s]) {
                fault("broken chain");
                return out;
            }
            seen[s] = true;
            const qsizetype at = unit == 512 ? offset(s) : qsizetype(s) * unit;
            if (at + unit > source.size()) {
                fault("chain out of its source");
                return out;
            }
            out.append(source.constData() + at, unit);
            s = table[s];
        }
        if (size > 0) {
            if (out.size() < size || out.size() - size >= unit) fault("chain length");
            out.truncate(qsizetype(size));
        }
        return out;
    }

    QByteArray contentOf(const Entry& e) {
        if (e.size == 0) return {};
        return e.size < 4096 ? chainBytes(e.start, miniFat, 64, miniStream, e.size)
                             : chainBytes(e.start, fat, 512, bytes, e.size);
    }

    // The children of a storage in tree order, checking the red-black rules and the
    // name order on the way.
    std::vector<quint32> childrenOf(const Entry& storage) {
        std::vector<quint32> order;
        int blackHeight = -1;
        std::function<void(quint32, bool, int)> walk = [&](quint32 id, bool parentRed, int blacks) {
            if (id == NoStream) {
                if (blackHeight < 0) blackHeight = blacks;
                if (blacks != blackHeight) fault("paths with different black counts");
                return;
            }
            if (id >= entries.size() || order.size() > entries.size()) return fault("bad link");
            const Entry& e = entries[id];
            if (e.red && parentRed) fault("red entry under a red one");
            walk(e.left, e.red, blacks + (e.red ? 0 : 1));
            order.push_back(id);
            walk(e.right, e.red, blacks + (e.red ? 0 : 1));
        };
        if (storage.child != NoStream && storage.child < entries.size() &&
            entries[storage.child].red)
            fault("red root of siblings");
        walk(storage.child, false, 0);
        for (std::size_t i = 1; i < order.size(); ++i)
            if (CompoundFileWriter::compareNames(entries[order[i - 1]].name,
                                                 entries[order[i]].name) >= 0)
                fault("siblings out of order");
        return order;
    }

    QByteArray bytes;
    qsizetype sectors = 0;
    std::vector<quint32> fat;
    std::vector<quint32> miniFat;
    QByteArray miniStream;
    std::vector<Entry> entries;
    std::vector<std::string> faults;
};

// "name" → content for streams, "name/" → nothing for storages, paths joined with '/'.
using Listing = std::map<QString, QByteArray>;

Listing listingOf(Layout& layout) {
    Listing out;
    std::function<void(const Layout::Entry&, const QString&)> visit =
        [&](const Layout::Entry& storage, const QString& prefix) {
            for (quint32 id : layout.childrenOf(storage)) {
                const Layout::Entry& e = layout.entries[id];
                if (e.type == 1) {
                    out[prefix + e.name + '/'] = {};
                    visit(e, prefix + e.name + '/');
                } else {
                    out[prefix + e.name] = layout.contentOf(e);
                }
            }
        };
    visit(layout.entries[0], {});
    return out;
}

Listing listingOf(const CompoundFile::StorageNode& node, const QString& prefix = {}) {
    Listing out;
    for (const auto& element : node.elements) {
        if (const auto* s = std::get_if<std::shared_ptr<CompoundFile::StreamNode>>(&element)) {
            QByteArray bytes((*s)->size(), Qt::Uninitialized);
            (*s)->copyOut(0, bytes.data(), (*s)->size());  // leaving pieces where they are
            out[prefix + (*s)->name] = bytes;
        } else {
            const auto& storage = std::get<std::shared_ptr<CompoundFile::StorageNode>>(element);
            out[prefix + storage->name + '/'] = {};
            out.merge(listingOf(*storage, prefix + storage->name + '/'));
        }
    }
    return out;
}

QByteArray patterned(qsizetype size, int seed) {
    QByteArray bytes(size, '\0');
    for (qsizetype i = 0; i < size; ++i) bytes[i] = char((i * 31 + seed * 7) ^ (i >> 9));
    return bytes;
}

std::shared_ptr<CompoundFile::StreamNode> streamNode(const QString& name, QByteArray bytes) {
    auto s = std::make_shared<CompoundFile::StreamNode>();
    s->name = name;
    s->bytes = std::move(bytes);
    return s;
}

std::shared_ptr<CompoundFile::StorageNode> storageNode(const QString& name) {
    auto s = std::make_shared<CompoundFile::StorageNode>();
    s->name = name;
    return s;
}

// Bytes that stay outside the tree until the file is written: a stream read from another
// file, or a picture left in its tour's file. Counts what it was asked for.
class HeldElsewhere final : public CompoundFile::StreamSource {
  public:
    explicit HeldElsewhere(QByteArray bytes, std::function<void(qint64)> onRead = {})
        : m_bytes(std::move(bytes)), m_onRead(std::move(onRead)) {}
    void read(qint64 pos, char* out, qint64 count) override {
        if (m_onRead) m_onRead(count);
        std::memcpy(out, m_bytes.constData() + pos, size_t(count));
    }

  private:
    QByteArray m_bytes;
    std::function<void(qint64)> m_onRead;
};

// `count` bytes of `bytes` from `pos`, appended as a piece left in its source.
void appendHeld(CompoundFile::StreamNode& stream, const QByteArray& bytes, qint64 pos,
                qint64 count) {
    stream.appendFrom(std::make_shared<HeldElsewhere>(bytes), pos, count);
}

struct Shape {
    const char* what;
    std::function<void(CompoundFile::StorageNode&)> build;
};

void PrintTo(const Shape& shape, std::ostream* os) {
    *os << shape.what;
}

class CompoundFileWriterShapes : public ::testing::TestWithParam<Shape> {};

// Every shape must satisfy the container's rules, list the same tree through the strict
// reader here and through the program's reader, and fill the file exactly.
TEST_P(CompoundFileWriterShapes, FollowsTheRulesAndReadsBackWhole) {
    CompoundFile::StorageNode root;
    root.name = QStringLiteral("Root Entry");
    GetParam().build(root);
    const Listing expected = listingOf(root);

    const CompoundFileWriter writer(root);
    const QByteArray bytes = CompoundFile::toBytes(root);
    EXPECT_EQ(bytes.size(), writer.fileSize());

    Layout layout(bytes);
    const Listing seen = layout.faults.empty() ? listingOf(layout) : Listing();
    EXPECT_TRUE(layout.faults.empty()) << layout.faults.front();
    EXPECT_TRUE(seen == expected) << seen.size() << " elements read, " << expected.size()
                                  << " written";

    const auto reread = CompoundFile::fromBytes(bytes);
    EXPECT_TRUE(listingOf(*reread) == expected);
}

INSTANTIATE_TEST_SUITE_P(
    Trees, CompoundFileWriterShapes,
    ::testing::Values(
        Shape{"nothing at all", [](CompoundFile::StorageNode&) {}},
        Shape{"stream sizes around the sector and cutoff limits",
              [](CompoundFile::StorageNode& root) {
                  const qsizetype sizes[] = {0,   1,   63,   64,   65,   511,
                                             512, 513, 4095, 4096, 4097, 70000};
                  int i = 0;
                  for (qsizetype size : sizes)
                      root.elements.emplace_back(
                          streamNode(QStringLiteral("s%1").arg(size), patterned(size, ++i)));
              }},
        Shape{"a stream built from shared pieces",
              [](CompoundFile::StorageNode& root) {
                  auto s = streamNode("data", patterned(30, 1));
                  s->appendShared(patterned(5000, 2));
                  s->appendShared(patterned(3, 3));
                  root.elements.emplace_back(s);
                  auto small = streamNode("small", patterned(10, 4));
                  small->appendShared(patterned(100, 5));
                  root.elements.emplace_back(small);
              }},
        Shape{"streams with pieces left in their sources, across the staging size",
              [](CompoundFile::StorageNode& root) {
                  auto s = streamNode("data", patterned(30, 1));
                  appendHeld(*s, patterned(6000, 2), 1000, 5000);
                  s->appendShared(patterned(4096, 3));
                  appendHeld(*s, patterned(9 << 20, 4), 1, (9 << 20) - 1);
                  root.elements.emplace_back(s);
                  auto small = streamNode("small", {});
                  appendHeld(*small, patterned(100, 5), 0, 100);
                  small->appendShared(patterned(10, 6));
                  root.elements.emplace_back(small);
              }},
        Shape{"siblings of every count up to 33, names of mixed case and length",
              [](CompoundFile::StorageNode& root) {
                  const char* names[] = {"b", "A",  "aa", "Ab", "zz",  "Z",  "abc",    "ABD",
                                         "é", "É1", "x",  " 1", " 10", " 2", "length", "data"};
                  for (int count = 1; count <= 33; ++count) {
                      auto storage = storageNode(QStringLiteral("c%1").arg(count));
                      for (int i = 0; i < count; ++i)
                          storage->elements.emplace_back(streamNode(
                              i < 16 ? QString::fromUtf8(names[i]) : QStringLiteral("n%1").arg(i),
                              patterned(i, count)));
                      root.elements.emplace_back(storage);
                  }
              }},
        Shape{"storages nested with class identifiers",
              [](CompoundFile::StorageNode& root) {
                  root.classId = QUuid("{0BE35203-8F91-11CE-9DE3-00AA004BB851}");
                  CompoundFile::StorageNode* at = &root;
                  for (int depth = 1; depth <= 20; ++depth) {
                      auto child = storageNode(QStringLiteral("level %1").arg(depth));
                      child->classId = QUuid::createUuidV5(QUuid(), QString::number(depth));
                      at->elements.emplace_back(streamNode("value", patterned(depth * 50, depth)));
                      at->elements.emplace_back(child);
                      at = child.get();
                  }
              }},
        Shape{"a tour-like tree with thousands of small streams",
              [](CompoundFile::StorageNode& root) {
                  auto slides = storageNode("slides");
                  for (int i = 1; i <= 600; ++i) {
                      auto item = storageNode(QStringLiteral(" %1").arg(i));
                      item->elements.emplace_back(streamNode("data", patterned(40 + i % 90, i)));
                      auto balloon = storageNode("balloon");
                      balloon->elements.emplace_back(streamNode("data", patterned(300, i)));
                      item->elements.emplace_back(balloon);
                      slides->elements.emplace_back(item);
                  }
                  root.elements.emplace_back(slides);
              }},
        Shape{"more allocation table than the header can list",
              [](CompoundFile::StorageNode& root) {
                  // 9 MB takes about 140 table sectors, beyond the header's 109.
                  root.elements.emplace_back(streamNode("big", patterned(9 << 20, 1)));
                  root.elements.emplace_back(streamNode("small", patterned(100, 2)));
              }}));

// Random trees reach the combinations a table misses: sibling counts, sizes on both
// sides of the cutoff, empty storages, deep and wide at once.
TEST(CompoundFileWriterRandomTrees, FollowTheRulesAndReadBackWhole) {
    QRandomGenerator random(20261213);
    std::function<void(CompoundFile::StorageNode&, int)> grow = [&](CompoundFile::StorageNode& node,
                                                                    int depth) {
        const int count = random.bounded(depth == 0 ? 1 : 0, 12);
        for (int i = 0; i < count; ++i) {
            // Unique by the leading number, then letters of either case to a random length.
            QString name = QString::number(i);
            const int length = 1 + random.bounded(CompoundFile::MaxNameLength - 2);
            while (name.size() < length)
                name += QChar((random.bounded(2) ? u'a' : u'A') + random.bounded(26));
            if (depth < 4 && random.bounded(4) == 0) {
                auto storage = storageNode(name);
                grow(*storage, depth + 1);
                node.elements.emplace_back(storage);
            } else {
                const qsizetype size =
                    random.bounded(3) == 0 ? random.bounded(20000) : random.bounded(300);
                node.elements.emplace_back(streamNode(name, patterned(size, i)));
            }
        }
    };
    for (int round = 0; round < 40; ++round) {
        SCOPED_TRACE(round);
        CompoundFile::StorageNode root;
        root.name = QStringLiteral("Root Entry");
        grow(root, 0);
        const QByteArray bytes = CompoundFile::toBytes(root);
        Layout layout(bytes);
        const Listing seen = layout.faults.empty() ? listingOf(layout) : Listing();
        ASSERT_TRUE(layout.faults.empty()) << layout.faults.front();  // the walk checks too
        EXPECT_TRUE(seen == listingOf(root));
        EXPECT_TRUE(listingOf(*CompoundFile::fromBytes(bytes)) == listingOf(root));
    }
}

TEST(CompoundFileWriterNames, OrderIsLengthThenUpperCase) {
    EXPECT_LT(CompoundFileWriter::compareNames("Z", "aa"), 0);
    EXPECT_LT(CompoundFileWriter::compareNames("abc", "ABD"), 0);
    EXPECT_EQ(CompoundFileWriter::compareNames("data", "DATA"), 0);
    EXPECT_LT(CompoundFileWriter::compareNames(" 9", " A"), 0);
    EXPECT_EQ(CompoundFileWriter::compareNames("é", "É"), 0);
}

class CompoundFileSave : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }

    std::shared_ptr<CompoundFile> fileWith(const QString& name, QByteArray content) {
        auto file = std::make_shared<CompoundFile>(dir.filePath(name));
        file->root()->elements.emplace_back(streamNode("content", std::move(content)));
        return file;
    }
    QStringList leftovers() const {
        return QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
    }

    QTemporaryDir dir;
};

TEST_F(CompoundFileSave, NewFileTakesTheUsualModeAndAReplacedOneKeepsItsOwn) {
    const mode_t mask = ::umask(022);
    fileWith("new.plr", "abc")->save();
    fileWith("kept.plr", "v1")->save();
    ::chmod(QFile::encodeName(dir.filePath("kept.plr")).constData(), 0640);
    fileWith("kept.plr", "v2")->save();
    ::umask(mask);

    struct stat info {};
    ASSERT_EQ(::stat(QFile::encodeName(dir.filePath("new.plr")).constData(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0644u);
    ASSERT_EQ(::stat(QFile::encodeName(dir.filePath("kept.plr")).constData(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0640u);
    EXPECT_EQ(leftovers(), QStringList({"kept.plr", "new.plr"}));
}

// A write cut short (here by a file-size limit, as a full disk would) must leave the
// previous file as it was and no half-written file beside it.
TEST_F(CompoundFileSave, AWriteCutShortLeavesThePreviousFileWhole) {
    fileWith("t.plr", "previous")->save();
    QFile previous(dir.filePath("t.plr"));
    ASSERT_TRUE(previous.open(QIODevice::ReadOnly));
    const QByteArray before = previous.readAll();
    previous.close();

    rlimit saved{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limited = saved;
    limited.rlim_cur = 64 * 1024;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limited), 0);
    QString reason;
    try {
        fileWith("t.plr", patterned(1 << 20, 1))->save();
    } catch (const FileSystemError& e) {
        reason = e.reason();
    }
    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, oldHandler);

    EXPECT_EQ(reason, "disque plein");
    ASSERT_TRUE(previous.open(QIODevice::ReadOnly));
    EXPECT_EQ(previous.readAll(), before);
    EXPECT_EQ(leftovers(), QStringList({"t.plr"}));
}

// Bytes left in their source go out a piece at a time, each piece written before the
// next is read: a save holds a few megabytes of them, not the whole tour.
TEST_F(CompoundFileSave, BytesLeftInTheirSourceGoOutAPieceAtATime) {
    constexpr qint64 Size = 24 << 20;
    const QByteArray held = patterned(Size, 7);
    const auto onDisk = [&] {
        qint64 total = 0;
        for (const QFileInfo& f : QDir(dir.path()).entryInfoList(QDir::Files | QDir::Hidden))
            total += f.size();
        return total;
    };
    std::vector<std::pair<qint64, qint64>> reads;  // count asked, bytes on disk then
    auto file = std::make_shared<CompoundFile>(dir.filePath("t.plr"));
    auto stream = streamNode("pictures", {});
    stream->appendFrom(
        std::make_shared<HeldElsewhere>(held, [&](qint64 n) { reads.emplace_back(n, onDisk()); }),
        0, Size);
    file->root()->elements.emplace_back(stream);
    file->save();

    ASSERT_GE(reads.size(), 6u);
    qint64 asked = 0;
    for (std::size_t i = 0; i < reads.size(); ++i) {
        EXPECT_LE(reads[i].first, 4 << 20) << "read " << i;
        EXPECT_GE(reads[i].second, asked - (4 << 20)) << "read " << i;
        asked += reads[i].first;
    }
    EXPECT_EQ(asked, Size);
    QFile written(dir.filePath("t.plr"));
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    const auto reread = CompoundFile::fromBytes(written.readAll());
    const auto* found = reread->find("pictures");
    ASSERT_TRUE(found);
    EXPECT_TRUE(std::get<std::shared_ptr<CompoundFile::StreamNode>>(*found)->flat() == held);
}

// Names the directory cannot hold are refused whole, never cut or spilled into the
// neighbouring fields, and nothing is left behind.
TEST_F(CompoundFileSave, NamesTheDirectoryCannotHoldAreRefused) {
    for (const QString& name : {QString(32, QLatin1Char('n')), QString(), QStringLiteral("a/b")}) {
        SCOPED_TRACE(name.toStdString());
        auto file = fileWith("t.plr", "x");
        file->root()->elements.emplace_back(storageNode(name));
        qint32 code = 0;
        try {
            file->save();
        } catch (const PeloramaError& e) {
            code = e.number();
        }
        EXPECT_EQ(code, StgError::InvalidName);
        EXPECT_TRUE(leftovers().isEmpty());
    }
}

// olefile is an independent reader that follows the table extension too.
TEST_F(CompoundFileSave, OlefileReadsALargeFileWhole) {
    const QString python = QStringLiteral("/usr/bin/python3");
    if (QProcess::execute(python, {"-c", "import olefile"}) != 0)
        GTEST_SKIP() << "python3-olefile is not installed";
    auto file = fileWith("large.plr", patterned(9 << 20, 3));
    auto storage = storageNode("images");
    storage->elements.emplace_back(streamNode("thumb", patterned(2000, 4)));
    file->root()->elements.emplace_back(storage);
    file->save();

    QProcess script;
    script.start(python, {"-c", R"(
import hashlib, sys, olefile
ole = olefile.OleFileIO(sys.argv[1], raise_defects=olefile.DEFECT_INCORRECT)
for path in sorted(ole.listdir()):
    data = ole.openstream(path).read()
    print("/".join(path), len(data), hashlib.sha1(data).hexdigest())
)",
                          dir.filePath("large.plr")});
    ASSERT_TRUE(script.waitForFinished(60000));
    EXPECT_EQ(script.exitCode(), 0) << script.readAllStandardError().toStdString();
    const auto sha1 = [](const QByteArray& b) {
        return QCryptographicHash::hash(b, QCryptographicHash::Sha1).toHex();
    };
    const QByteArray expected = "content 9437184 " + sha1(patterned(9 << 20, 3)) +
                                "\nimages/thumb 2000 " + sha1(patterned(2000, 4)) + "\n";
    EXPECT_EQ(script.readAllStandardOutput(), expected);
}

}  // namespace
