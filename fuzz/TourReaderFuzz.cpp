// fuzz-libs: pelorama_storage
// fuzz-seeds: fuzz/seeds/TourReaderFuzz
// fuzz-options: -dict=fuzz/TourReaderFuzz.dict
//
// Feeds damaged tours to the reader. The first byte picks how the rest is used:
// - even: the bytes of a whole file, read the way the editor opens one;
// - odd: the contents of the streams of a well-formed tree (general, the stores, two
//   slides with their records), each a 16-bit length then its bytes, so that the fuzzer
//   spends its time in the tour layout rather than in the container.
// Whatever is read is then described (images decoded, texts converted) as --info does.

#include <QFile>
#include <QGuiApplication>
#include <QScopeGuard>
#include <QtEndian>
#include <cstdint>

#include "frame/GestionErr.h"
#include "frame/MessageBoxes.h"
#include "model/Tour.h"
#include "model/TourBuilder.h"
#include "storage/CompoundFile.h"
#include "storage/Storage.h"
#include "storage/TourFile.h"
#include "storage/TourFormat.h"
#include "storage/TourInfoJson.h"

namespace {

class SilentBoxes final : public MessageBoxes {
  public:
    Answer show(const QString&, const QString&, Buttons buttons, Icon) override {
        return buttons == Buttons::AbortRetryIgnore ? Answer::Ignore : Answer::Cancel;
    }
};

const char* const StreamPaths[] = {
    "general",
    "bkgImgs/length",
    "bkgImgs/ 1/data",
    "bkgImgs/ 2/data",
    "curImgs/length",
    "curImgs/ 1/data",
    "slides/length",
    "slides/ 1/data",
    "slides/ 1/balloon/data",
    "slides/ 1/note/data",
    "slides/ 1/cursor/data",
    "slides/ 2/data",
    "slides/ 2/balloon/data",
    "slides/ 2/note/data",
};

// A picture whose header is damaged is refused here, as `pelorama --info` refuses it.
void describe(Tour& tour) {
    try {
        (void)TourInfoJson::describe(tour);
    } catch (const PeloramaError&) {
    }
}

void fromStreams(const uint8_t* data, size_t size) {
    // Built in memory and never saved.
    auto file = std::make_shared<CompoundFile>(QStringLiteral("fuzz.plr"));
    const auto keepOffDisk = qScopeGuard([&] { file->discardChanges(); });
    Storage root(file);
    size_t at = 0;
    for (const char* path : StreamPaths) {
        if (at + 2 > size) break;
        const size_t length = qMin<size_t>(qFromLittleEndian<quint16>(data + at), size - at - 2);
        at += 2;
        QStringList names = QString::fromLatin1(path).split('/');
        const QString streamName = names.takeLast();
        Storage stg = root;
        for (const QString& name : names) stg = stg.CreateStorage(name);
        stg.CreateStream(streamName)
            .WriteBuf(QByteArray(reinterpret_cast<const char*>(data + at), qsizetype(length)));
        at += length;
    }
    std::unique_ptr<Tour> tour;
    try {
        TourBuilder build;
        TourFormat::ReadFrom(build, root);
        tour = build.finish();
    } catch (const PeloramaError&) {
        return;
    }
    describe(*tour);
}

void fromFile(const uint8_t* data, size_t size) {
    const QString path = QStringLiteral("/dev/shm/tour-reader-fuzz.plr");
    QFile out(path);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate)) return;
    out.write(reinterpret_cast<const char*>(data), qsizetype(size));
    out.close();
    TourFile::ReadResult read = TourFile::read(path);
    if (read.tour) describe(*read.tour);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "TourReaderFuzz";
    static char* argv[] = {name, nullptr};
    static QGuiApplication app(argc, argv);
    static SilentBoxes boxes;
    MessageBoxes::install(&boxes);
    GestionErr::instance().setLogPath(QStringLiteral("/nonexistent/PELORA.LOG"));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    if (data[0] & 1)
        fromStreams(data + 1, size - 1);
    else
        fromFile(data + 1, size - 1);
    return 0;
}
