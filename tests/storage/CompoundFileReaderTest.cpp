// The compound-file reader on files laid out by hand: shapes no writer of ours makes, and
// every kind of broken link, each of which must end in a clean refusal (or in the one
// stream it breaks being refused), never in a crash, a hang or a huge allocation.

#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <cctype>
#include <functional>
#include <map>

#include "RawCompoundFile.h"
#include "storage/CompoundFile.h"
#include "storage/CompoundFileReader.h"
#include "storage/FileDamage.h"
#include "storage/StgError.h"

namespace {

using StreamPtr = std::shared_ptr<CompoundFile::StreamNode>;
using StoragePtr = std::shared_ptr<CompoundFile::StorageNode>;

QByteArray patterned(qsizetype size, int seed) {
    QByteArray bytes(size, '\0');
    for (qsizetype i = 0; i < size; ++i) bytes[i] = char((i * 31 + seed * 7) ^ (i >> 9));
    return bytes;
}

// A test name made of a case's description.
template <typename Case>
std::string caseName(const ::testing::TestParamInfo<Case>& info) {
    std::string name;
    for (const char* c = info.param.what; *c; ++c)
        name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
    return name;
}

// "a/b" -> content for streams, "a/" -> nothing for storages. Walked with a list, not
// recursion: some trees here are deep.
std::map<QString, QByteArray> listingOf(const StoragePtr& root) {
    std::map<QString, QByteArray> out;
    std::vector<std::pair<CompoundFile::StorageNode*, QString>> pending{{root.get(), {}}};
    while (!pending.empty()) {
        auto [node, prefix] = pending.back();
        pending.pop_back();
        for (const auto& element : node->elements) {
            if (const auto* s = std::get_if<StreamPtr>(&element)) {
                out[prefix + (*s)->name] = (*s)->flat();
            } else {
                const auto& storage = std::get<StoragePtr>(element);
                out[prefix + storage->name + '/'] = {};
                pending.push_back({storage.get(), prefix + storage->name + '/'});
            }
        }
    }
    return out;
}

const CompoundFile::StreamNode* streamNamed(const StoragePtr& root, const QString& name) {
    const auto* found = root->find(name);
    return found ? std::get_if<StreamPtr>(found)->get() : nullptr;
}

// What reading the bytes gives: the tree, or the error.
struct Outcome {
    StoragePtr root;
    std::optional<PeloramaError> error;
    QString part;  // of a FileDamage
};

Outcome readBytes(const QByteArray& bytes) {
    Outcome outcome;
    try {
        outcome.root = CompoundFile::fromBytes(bytes);
    } catch (const FileDamage& e) {
        outcome.error = e;
        outcome.part = e.part();
    } catch (const PeloramaError& e) {
        outcome.error = e;
    }
    return outcome;
}

// A file with a small and a large stream in the root and one storage holding a stream.
RawCompoundFile smallTree(int version = 3) {
    RawCompoundFile f(version);
    const quint32 general = f.addStream("general", patterned(300, 1));
    const quint32 picture = f.addStream("picture", patterned(9000, 2));
    const quint32 slides = f.addStorage("slides");
    const quint32 length = f.addStream("length", patterned(4, 3));
    f.linkBalanced(0, {general, picture, slides});
    f.linkBalanced(slides, {length});
    return f;
}

// Storages nested `depth` deep below the root, each the only child of the one above;
// returns the deepest.
quint32 nestStorages(RawCompoundFile& f, int depth) {
    quint32 parent = 0;
    for (int level = 0; level < depth; ++level) {
        const quint32 child = f.addStorage("d");
        f.entries[parent].child = child;
        parent = child;
    }
    return parent;
}

struct Crafted {
    const char* what;
    std::function<QByteArray()> make;
    // Expected: the part a FileDamage names; "" for a file read whole; "no" for not a
    // compound file at all.
    QString part;
};

void PrintTo(const Crafted& c, std::ostream* os) {
    *os << c.what;
}

class CraftedFiles : public ::testing::TestWithParam<Crafted> {};

TEST_P(CraftedFiles, EndCleanly) {
    const Crafted& c = GetParam();
    const Outcome outcome = readBytes(c.make());
    if (c.part.isEmpty()) {
        ASSERT_FALSE(outcome.error) << outcome.error->description().toStdString();
        ASSERT_TRUE(outcome.root);
    } else if (c.part == "no") {
        ASSERT_TRUE(outcome.error);
        EXPECT_EQ(outcome.error->number(), StgError::InvalidHeader);
    } else {
        ASSERT_TRUE(outcome.error) << "read a damaged file";
        EXPECT_EQ(outcome.error->number(), StgError::DocfileCorrupt);
        EXPECT_EQ(outcome.part, c.part) << outcome.error->description().toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Reader, CraftedFiles,
    ::testing::Values(
        Crafted{"33,000 nested storages",
                [] {
                    RawCompoundFile f;
                    nestStorages(f, 33000);
                    return f.bytes();
                },
                "répertoire illisible"},
        Crafted{"storages nested as deep as the writer allows",
                [] {
                    RawCompoundFile f;
                    const quint32 deepest = nestStorages(f, CompoundFile::MaxDepth);
                    f.entries[deepest].child = f.addStream("leaf", "deepest");
                    return f.bytes();
                },
                ""},
        Crafted{"50,000 streams linked as one sibling list",
                [] {
                    RawCompoundFile f;
                    quint32 previous = 0;
                    for (int i = 0; i < 50000; ++i) {
                        const quint32 id = f.addStream(QStringLiteral("s%1").arg(i), {});
                        if (i == 0)
                            f.entries[0].child = id;
                        else
                            f.entries[previous].right = id;
                        previous = id;
                    }
                    return f.bytes();
                },
                ""},
        Crafted{"200,000 siblings in a balanced tree",
                [] {
                    RawCompoundFile f;
                    std::vector<quint32> ids;
                    for (int i = 0; i < 200000; ++i)
                        ids.push_back(f.addStream(QStringLiteral("s%1").arg(i), {}));
                    f.linkBalanced(0, ids);
                    return f.bytes();
                },
                ""},
        Crafted{"a sibling linking back to its ancestor",
                [] {
                    RawCompoundFile f = smallTree();
                    f.entries[f.entries[0].child].left = f.entries[0].child;
                    return f.bytes();
                },
                "répertoire illisible"},
        Crafted{"a storage that is its own child",
                [] {
                    RawCompoundFile f = smallTree();
                    f.entries[3].child = 3;  // "slides"
                    return f.bytes();
                },
                "répertoire illisible"},
        Crafted{"a link to an entry past the directory",
                [] {
                    RawCompoundFile f = smallTree();
                    f.entries[1].right = 5000;
                    return f.bytes();
                },
                "répertoire illisible"},
        Crafted{"a directory starting outside the file",
                [] {
                    RawCompoundFile f = smallTree();
                    QByteArray bytes = f.bytes();
                    RawCompoundFile::put32(bytes, 0x30, 0x00FFFFF0);
                    return bytes;
                },
                "répertoire illisible"},
        Crafted{"a directory chain that loops",
                [] {
                    RawCompoundFile f;
                    std::vector<quint32> ids;
                    for (int i = 0; i < 20; ++i)  // several directory sectors
                        ids.push_back(f.addStream(QStringLiteral("s%1").arg(i), {}));
                    f.linkBalanced(0, ids);
                    QByteArray bytes = f.bytes();
                    // The last directory sector links back to the first.
                    const quint32 last = f.directoryStart + f.directorySectors - 1;
                    RawCompoundFile::put32(bytes, f.offsetOf(f.fatSectors[0]) + 4 * last,
                                           f.directoryStart);
                    return bytes;
                },
                "répertoire illisible"},
        Crafted{"an allocation table sector listed twice",
                [] {
                    RawCompoundFile f = smallTree();
                    QByteArray bytes = f.bytes();
                    RawCompoundFile::put32(bytes, 0x2C, 2);
                    RawCompoundFile::put32(bytes, 0x50, f.fatSectors[0]);
                    return bytes;
                },
                "table d'allocation illisible"},
        Crafted{"an extension of the table that loops",
                [] {
                    RawCompoundFile f = smallTree();
                    f.entries[0].child = f.addStream("filler", patterned(200000, 9));
                    QByteArray bytes = f.bytes();
                    // 300 table sectors announced; the extension sector points to itself.
                    RawCompoundFile::put32(bytes, 0x2C, 300);
                    const quint32 extension = quint32(bytes.size() / 512 - 1);
                    bytes.append(QByteArray(512, '\xFF'));
                    RawCompoundFile::put32(bytes, 0x44, extension);
                    RawCompoundFile::put32(bytes, f.offsetOf(extension) + 508, extension);
                    return bytes;
                },
                "table d'allocation illisible"},
        Crafted{"more allocation table than the file has sectors",
                [] {
                    QByteArray bytes = smallTree().bytes();
                    RawCompoundFile::put32(bytes, 0x2C, 0x7FFFFFFF);
                    return bytes;
                },
                "table d'allocation illisible"},
        Crafted{"a small-stream area larger than the file",
                [] {
                    RawCompoundFile f = smallTree(4);
                    QByteArray bytes = f.bytes();
                    qToLittleEndian<quint64>(quint64(1) << 40,
                                             bytes.data() + f.offsetOf(f.directoryStart) + 0x78);
                    return bytes;
                },
                "zone des petits flux illisible"},
        Crafted{"a file cut in its tables",
                [] {
                    const QByteArray bytes = smallTree().bytes();
                    return bytes.first(bytes.size() - 600);
                },
                "table d'allocation illisible"},
        Crafted{"a header alone", [] { return smallTree().bytes().first(512); },
                "table d'allocation illisible"},
        Crafted{"less than a header", [] { return smallTree().bytes().first(300); },
                "fichier tronqué"},
        Crafted{"sectors of 1024 bytes",
                [] {
                    QByteArray bytes = smallTree().bytes();
                    RawCompoundFile::put16(bytes, 0x1E, 10);
                    return bytes;
                },
                "en-tête illisible"},
        Crafted{"a version-4 file with 4096-byte sectors", [] { return smallTree(4).bytes(); }, ""},
        Crafted{"empty", [] { return QByteArray(); }, "no"},
        Crafted{"text", [] { return QByteArray("Ceci n'est pas un tour.\n"); }, "no"},
        Crafted{"a PNG picture", [] { return QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16); },
                "no"}),
    caseName<Crafted>);

TEST(CompoundFileReader, ReadsStreamsAndStoragesWhole) {
    RawCompoundFile f = smallTree();
    const auto listing = listingOf(CompoundFile::fromBytes(f.bytes()));
    const std::map<QString, QByteArray> expected{{"general", patterned(300, 1)},
                                                 {"picture", patterned(9000, 2)},
                                                 {"slides/", {}},
                                                 {"slides/length", patterned(4, 3)}};
    EXPECT_TRUE(listing == expected);

    RawCompoundFile v4 = smallTree(4);
    EXPECT_TRUE(listingOf(CompoundFile::fromBytes(v4.bytes())) == expected);
}

TEST(CompoundFileReader, ListsSiblingsInNameOrderWhateverTheTreeShape) {
    RawCompoundFile f;
    std::vector<quint32> ids;
    for (const char* name : {"a", "b", "c", "d", "e"}) ids.push_back(f.addStream(name, name));
    // A chain to the left: e, d, c, b, a read from the bottom up.
    for (std::size_t i = ids.size() - 1; i > 0; --i) f.entries[ids[i]].left = ids[i - 1];
    f.entries[0].child = ids.back();
    const StoragePtr root = CompoundFile::fromBytes(f.bytes());
    QStringList names;
    for (const auto& e : root->elements) names << std::get<StreamPtr>(e)->name;
    EXPECT_EQ(names, QStringList({"a", "b", "c", "d", "e"}));
}

// Damage confined to one stream's chain spares the rest of the file; that stream alone
// refuses to be read.
struct BrokenChain {
    const char* what;
    std::function<void(RawCompoundFile&, quint32 general, quint32 picture)> damage;
    const char* broken;  // the stream that must refuse
};

void PrintTo(const BrokenChain& c, std::ostream* os) {
    *os << c.what;
}

class BrokenChains : public ::testing::TestWithParam<BrokenChain> {};

TEST_P(BrokenChains, OnlyTheirStreamIsRefused) {
    RawCompoundFile f;
    const quint32 general = f.addStream("general", patterned(300, 1));
    const quint32 picture = f.addStream("picture", patterned(9000, 2));
    const quint32 other = f.addStream("other", patterned(5000, 3));
    const quint32 note = f.addStream("note", patterned(100, 4));
    f.linkBalanced(0, {general, note, other, picture});
    GetParam().damage(f, general, picture);

    for (const auto loading :
         {CompoundFileReader::Loading::Whole, CompoundFileReader::Loading::LargeStreamsOnDemand}) {
        const StoragePtr root =
            CompoundFileReader::read(std::make_shared<MemoryByteSource>(f.bytes()), loading);
        for (const char* name : {"general", "picture", "other", "note"}) {
            SCOPED_TRACE(name);
            auto* stream = const_cast<CompoundFile::StreamNode*>(streamNamed(root, name));
            ASSERT_NE(stream, nullptr);
            if (QString(name) == GetParam().broken) {
                EXPECT_THROW(stream->flat(), FileDamage);
                // Whoever sizes a buffer by it first gets no more than the file.
                EXPECT_LE(stream->size(), f.bytes().size());
            } else {
                EXPECT_NO_THROW(stream->flat());
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Reader, BrokenChains,
    ::testing::Values(BrokenChain{"a chain that loops",
                                  [](RawCompoundFile& f, quint32, quint32 picture) {
                                      const quint32 first = f.entries[picture].start;
                                      f.fat[first + 5] = first + 2;
                                  },
                                  "picture"},
                      BrokenChain{"a chain that stops short",
                                  [](RawCompoundFile& f, quint32, quint32 picture) {
                                      f.fat[f.entries[picture].start + 3] =
                                          RawCompoundFile::EndOfChain;
                                  },
                                  "picture"},
                      BrokenChain{"a chain into a free sector",
                                  [](RawCompoundFile& f, quint32, quint32 picture) {
                                      f.fat[f.entries[picture].start + 3] =
                                          RawCompoundFile::FreeSector;
                                  },
                                  "picture"},
                      BrokenChain{"a stream starting outside the file",
                                  [](RawCompoundFile& f, quint32, quint32 picture) {
                                      f.entries[picture].start = 0xFFFFFF00;
                                  },
                                  "picture"},
                      BrokenChain{"a size far beyond the file",
                                  [](RawCompoundFile& f, quint32, quint32 picture) {
                                      f.entries[picture].size = 0x7FFFFFF0;
                                  },
                                  "picture"},
                      BrokenChain{"a chain running into the directory",
                                  [](RawCompoundFile& f, quint32, quint32 picture) {
                                      // The sectors after the streams are the small-stream area's.
                                      f.fat[f.entries[picture].start + 10] =
                                          quint32(f.sectors.size());
                                  },
                                  "picture"},
                      BrokenChain{"two streams sharing sectors: the second in tree order",
                                  [](RawCompoundFile& f, quint32, quint32 picture) {
                                      f.entries[picture].start =
                                          f.entries[3].start;  // "other"'s first
                                  },
                                  "picture"},
                      BrokenChain{"a small-stream chain that loops",
                                  [](RawCompoundFile& f, quint32 general, quint32) {
                                      const quint32 first = f.entries[general].start;
                                      f.miniFat[first + 3] = first;
                                  },
                                  "general"},
                      BrokenChain{"a small stream starting outside its area",
                                  [](RawCompoundFile& f, quint32 general, quint32) {
                                      f.entries[general].start = 0x00FFFFF0;
                                  },
                                  "general"}),
    caseName<BrokenChain>);

// A large stream left in the file has its chain followed as far as it is read: a picture
// whose chain breaks near its end still gives its first bytes (its record), and refuses
// only when read that far; a sector two chains share goes to the one read first.
TEST(CompoundFileReader, LargeStreamsFollowTheirChainAsFarAsTheyAreRead) {
    RawCompoundFile f;
    const QByteArray pictureBytes = patterned(9000, 2);
    const QByteArray otherBytes = patterned(5000, 3);
    const quint32 picture = f.addStream("picture", pictureBytes);
    const quint32 other = f.addStream("other", otherBytes);
    f.linkBalanced(0, {other, picture});
    f.fat[f.entries[picture].start + 10] = RawCompoundFile::EndOfChain;
    const quint32 sharedFrom = f.entries[other].start + 2;
    const QByteArray file = f.bytes();

    const auto read = [&] {
        return CompoundFileReader::read(std::make_shared<MemoryByteSource>(file),
                                        CompoundFileReader::Loading::LargeStreamsOnDemand);
    };
    const auto bytesOf = [](const StoragePtr& root, const char* name, qint64 count) {
        QByteArray out(count, Qt::Uninitialized);
        streamNamed(root, name)->copyOut(0, out.data(), count);
        return out;
    };
    {
        const StoragePtr root = read();
        EXPECT_EQ(bytesOf(root, "picture", 600), pictureBytes.left(600));
        EXPECT_THROW(bytesOf(root, "picture", 9000), FileDamage);
        EXPECT_EQ(bytesOf(root, "other", 5000), otherBytes) << "the refused chain took nothing";
    }

    // Now "picture" runs into "other" from its third sector on.
    RawCompoundFile g = f;
    g.fat[g.entries[picture].start + 10] = g.entries[picture].start + 11;
    g.fat[g.entries[picture].start + 1] = sharedFrom;
    const QByteArray crossed = g.bytes();
    const auto readCrossed = [&] {
        return CompoundFileReader::read(std::make_shared<MemoryByteSource>(crossed),
                                        CompoundFileReader::Loading::LargeStreamsOnDemand);
    };
    {
        const StoragePtr root = readCrossed();
        EXPECT_EQ(bytesOf(root, "other", 5000), otherBytes);
        EXPECT_THROW(bytesOf(root, "picture", 9000), FileDamage);
    }
    {
        const StoragePtr root = readCrossed();
        EXPECT_EQ(bytesOf(root, "picture", 1024), pictureBytes.left(1024));
        EXPECT_THROW(bytesOf(root, "picture", 9000), FileDamage);  // too short that way
        EXPECT_EQ(bytesOf(root, "other", 5000), otherBytes);
    }
}

// olefile is a reader written by others from the same description: both must see the same
// streams with the same bytes, here in a version-4 file and one whose table needs its
// extension.
TEST(CompoundFileReader, AgreesWithOlefile) {
    const QString python = QStringLiteral("/usr/bin/python3");
    if (QProcess::execute(python, {"-c", "import olefile"}) != 0)
        GTEST_SKIP() << "python3-olefile is not installed";
    QTemporaryDir dir;
    RawCompoundFile large;
    {
        const quint32 big = large.addStream("big", patterned(8 << 20, 5));  // table > 109 sectors
        const quint32 small = large.addStream("small", patterned(700, 6));
        large.linkBalanced(0, {big, small});
    }
    const std::pair<const char*, QByteArray> files[] = {{"v4.cfb", smallTree(4).bytes()},
                                                        {"extended.cfb", large.bytes()}};
    for (const auto& [name, bytes] : files) {
        SCOPED_TRACE(name);
        const QString path = dir.filePath(name);
        QFile out(path);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(bytes);
        out.close();

        QProcess script;
        script.start(python, {"-c", R"(
import hashlib, sys, olefile
ole = olefile.OleFileIO(sys.argv[1], raise_defects=olefile.DEFECT_INCORRECT)
for path in sorted(ole.listdir(streams=True, storages=False)):
    data = ole.openstream(path).read()
    print("/".join(path), len(data), hashlib.sha1(data).hexdigest())
)",
                              path});
        ASSERT_TRUE(script.waitForFinished(60000));
        ASSERT_EQ(script.exitCode(), 0) << script.readAllStandardError().toStdString();

        QStringList ours;
        for (const auto& [streamPath, content] : listingOf(CompoundFile::open(path)->root())) {
            if (streamPath.endsWith('/')) continue;
            ours << QStringLiteral("%1 %2 %3")
                        .arg(streamPath)
                        .arg(content.size())
                        .arg(QCryptographicHash::hash(content, QCryptographicHash::Sha1).toHex());
        }
        ours.sort();
        QStringList theirs =
            QString::fromUtf8(script.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
        theirs.sort();
        EXPECT_EQ(theirs, ours);
    }
}

}  // namespace
