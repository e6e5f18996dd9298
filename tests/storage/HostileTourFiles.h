#pragma once

// Tour files made to harm whoever opens or exports them: a sound tour written by the
// program, then one value changed in place. Shared by the reader's unit tests and the
// command-line tests that feed the same files to the real program.

#include <QImage>
#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QString>
#include <QStringList>
#include <QtEndian>
#include <functional>
#include <utility>
#include <vector>

#include "model/CaptureRecorder.h"
#include "model/Tour.h"
#include "model/TourBuilder.h"
#include "storage/Storage.h"
#include "storage/TourFile.h"
#include "storage/mdlStorage.h"

namespace HostileTourFiles {

// A tour of three 64 × 48 slides: a capture with a cursor (whose image key is "9"), a
// capture without, and a plain colour slide; every balloon and note shown with a text.
inline bool writeSoundTour(const QString& path) {
    TourBuilder build;
    Tour& tour = build.tour();
    build.setSizeX(64);
    build.setSizeY(48);
    CaptureRecorder recorder(tour);
    QImage screen(64, 48, QImage::Format_RGB32);
    screen.fill(Qt::darkCyan);
    CapturedCursor cursor{"9", QImage(8, 8, QImage::Format_ARGB32), {0, 0}, {20, 10}};
    cursor.image.fill(Qt::black);
    recorder.RecordCapture(Picture::bitmap(screen), cursor);
    screen.fill(Qt::darkYellow);  // another screen: a background of its own
    recorder.RecordCapture(Picture::bitmap(screen), std::nullopt);
    Slide* plain = build.addSlide(tour.MakeKey());
    build.slide(plain).Init();
    for (const auto& entry : *tour.slides()) {
        Slide& s = *entry.value;
        build.balloon(&s).setRtfText("{\\rtf1\\ansi Une bulle}");
        build.balloon(&s).setVisible(true);
        build.note(&s).setRtfText("{\\rtf1\\ansi Une note}");
        build.note(&s).setVisible(true);
    }
    return bool(TourFile::write(tour, path));
}

// ---- changing one value in a written file ----

inline Storage walk(Storage stg, const QString& path) {
    for (const QString& name : path.split('/', Qt::SkipEmptyParts)) stg = *stg.OpenStorage(name);
    return stg;
}

// Replaces the bytes of a stream by what `change` makes of them.
inline void rewrite(Storage& root, const QString& storage, const QString& stream,
                    const std::function<void(QByteArray&)>& change) {
    Stream s = *walk(root, storage).OpenStream(stream);
    QByteArray bytes = s.ReadBuf(qint32(s.size()));
    change(bytes);
    s.SetSize(0);
    s.SSeek(0);
    s.WriteBuf(bytes);
}

// Where the text stored at `offset` ends (a 32-bit count of UTF-16 units, then the units).
inline int textEnd(const QByteArray& bytes, int offset) {
    return offset + 4 + 2 * qFromLittleEndian<qint32>(bytes.constData() + offset);
}

inline void replaceText(QByteArray& bytes, int offset, const QString& text) {
    QByteArray stored(4, '\0');
    qToLittleEndian(qint32(text.size()), stored.data());
    for (const QChar c : text) {
        char unit[2];
        qToLittleEndian(c.unicode(), unit);
        stored.append(unit, 2);
    }
    bytes.replace(offset, textEnd(bytes, offset) - offset, stored);
}

template <typename T>
void put(QByteArray& bytes, int offset, T value) {
    qToLittleEndian(value, bytes.data() + offset);
}

using Patch = std::function<void(Storage&)>;

// The n-th text (from 0) at the start of a record: keys come first in theirs.
inline Patch text(const QString& storage, int n, const QString& value) {
    return [=](Storage& root) {
        rewrite(root, storage, "data", [&](QByteArray& b) {
            int at = 0;
            for (int i = 0; i < n; ++i) at = textEnd(b, at);
            replaceText(b, at, value);
        });
    };
}

// A cursor record: x, y, xHot, yHot, visible, then its key.
inline Patch cursorKey(const QString& slide, const QString& value) {
    return [=](Storage& root) {
        rewrite(root, slide + "/cursor", "data", [&](QByteArray& b) { replaceText(b, 18, value); });
    };
}

template <typename T>
Patch scalar(const QString& storage, int offset, T value) {
    return [=](Storage& root) {
        rewrite(root, storage, "data", [&](QByteArray& b) { put(b, offset, value); });
    };
}

// The general stream: major, minor, name, description, then the slide size and the
// thumbnail size, 16 bits each.
inline Patch sizes(qint16 width, qint16 height, qint16 thumbWidth = 80, qint16 thumbHeight = 60) {
    return [=](Storage& root) {
        rewrite(root, "", "general", [&](QByteArray& b) {
            const int at = textEnd(b, textEnd(b, 4));
            put(b, at, width);
            put(b, at + 2, height);
            put(b, at + 4, thumbWidth);
            put(b, at + 6, thumbHeight);
        });
    };
}

// A slide's optional "extras" stream, holding exactly `bytes`.
inline Patch extras(const QString& slide, const QByteArray& bytes) {
    return [=](Storage& root) {
        Stream s = walk(root, slide).CreateStream("extras");
        s.SetSize(0);
        s.WriteBuf(bytes);
    };
}

inline Patch both(Patch first, Patch second) {
    return [=](Storage& root) {
        first(root);
        second(root);
    };
}

// Offsets in a balloon record (x, y, width, height, arrow size, ...) and a note record.
constexpr int X = 0, Y = 4, Width = 8, Height = 12, ArrowSize = 16;

// ---- the cases ----

struct Case {
    const char* name;
    Patch patch;
    // The part of the tour the one line names ("diapositive 1 illisible"); empty when
    // the tour opens.
    QString part;
    // For a tour that opens: what --info says, as paths into its JSON and the values.
    std::vector<std::pair<QString, QJsonValue>> expected = {};
    // Within bounds, but its export needs more memory than the tests give a program: a
    // slide or a balloon of as many pixels as the largest slide.
    bool heavy = false;
};

inline std::vector<Case> cases() {
    const QString slide1 = "diapositive 1 illisible";
    const QString general = "paramètres du tour illisibles";
    const QString traversal = "../../tmp/x/name";
    const QString longKey = QString(10000, '7');
    return {
        // Keys become file names and script text in an export.
        {"slide key climbing out of the folder", text("slides/ 1", 0, traversal), slide1},
        {"slide key with a slash", text("slides/ 1", 0, "12/34"), slide1},
        {"slide key closing a script string", text("slides/ 1", 0, "x\";window.__pwnKey=1;x=\""),
         slide1},
        {"slide key closing the script element", text("slides/ 1", 0, "1</script><script>"),
         slide1},
        {"slide key opening a comment", text("slides/ 1", 0, "<!--"), slide1},
        {"slide key with a letter", text("slides/ 1", 0, "12345a"), slide1},
        {"slide key of digits of another script", text("slides/ 1", 0, "١٢٣"), slide1},
        {"slide key with a sign", text("slides/ 1", 0, "-12"), slide1},
        {"empty slide key", text("slides/ 1", 0, ""), slide1},
        {"slide key of 10,000 digits", text("slides/ 1", 0, longKey), slide1},
        {"slide key of 65 digits", text("slides/ 1", 0, QString(65, '1')), slide1},
        {"background key climbing out", text("bkgImgs/ 1", 0, traversal), "image 1 illisible"},
        {"background key with a quote", text("bkgImgs/ 2", 0, "1\"2"), "image 2 illisible"},
        {"background reference climbing out", text("slides/ 2", 1, traversal),
         "diapositive 2 illisible"},
        {"cursor image key climbing out", text("curImgs/ 1", 0, traversal), "curseur 1 illisible"},
        {"cursor image key of a lone sign", text("curImgs/ 1", 0, "-"), "curseur 1 illisible"},
        {"cursor image key of two signs", text("curImgs/ 1", 0, "--9"), "curseur 1 illisible"},
        {"cursor key closing the script element", cursorKey("slides/ 1", "9</script>"), slide1},
        {"cursor key climbing out", cursorKey("slides/ 1", traversal), slide1},
        {"cursor key of 10,000 digits", cursorKey("slides/ 1", longKey), slide1},
        {"shown cursor without a key", cursorKey("slides/ 1", ""), slide1},
        // Sizes that would take the memory of the whole machine.
        {"slide width 0", sizes(0, 48), general},
        {"slide width -1", sizes(-1, 48), general},
        {"slide height 32767", sizes(64, 32767), general},
        {"slides of 32767 × 32767", sizes(32767, 32767), general},
        {"slides of 16384 × 16384, beyond the pixel limit", sizes(16384, 16384), general},
        {"thumbnails of 32767 × 32767", sizes(64, 48, 32767, 32767), general},
        {"thumbnails of width 0", sizes(64, 48, 0, 60), general},
        // Counts and lengths of a slide's extras.
        {"extras announcing 2^31-1 records",
         extras("slides/ 2", QByteArray::fromHex("01000000ffffff7f0100000000000000")),
         "diapositive 2 illisible"},
        {"extras record of 2^32-1 bytes",
         extras("slides/ 2", QByteArray::fromHex("01000000010000000500ffffffff0000")),
         "diapositive 2 illisible"},
        // What opens, within bounds.
        {"a signed cursor key",
         both(text("curImgs/ 1", 0, "-2147483648"), cursorKey("slides/ 1", "-2147483648")),
         {},
         {{"curImgs/0/key", "-2147483648"}, {"slides/0/cursor/cursorKey", "-2147483648"}}},
        {"slide key of 64 digits",
         text("slides/ 3", 0, QString(64, '9')),
         {},
         {{"slides/2/key", QString(64, '9')}}},
        {"slides of 16384 × 2048, at the pixel limit",
         sizes(16384, 2048),
         {},
         {{"SizeX", 16384}, {"SizeY", 2048}},
         true},
        {"slides of 1 × 1", sizes(1, 1), {}, {{"SizeX", 1}, {"SizeY", 1}}},
        {"arrow size 32767",
         scalar("slides/ 1/balloon", ArrowSize, qint16(32767)),
         {},
         {{"slides/0/balloon/ArrowSize", 36}}},
        {"arrow size -32768",
         scalar("slides/ 2/balloon", ArrowSize, qint16(-32768)),
         {},
         {{"slides/1/balloon/ArrowSize", 0}}},
        {"arrow size -32767",
         scalar("slides/ 3/balloon", ArrowSize, qint16(-32767)),
         {},
         {{"slides/2/balloon/ArrowSize", 0}}},
        {"balloon of 2^31-1 × 2^31-1 far away",
         both(both(scalar("slides/ 1/balloon", Width, qint32(0x7FFFFFFF)),
                   scalar("slides/ 1/balloon", Height, qint32(0x7FFFFFFF))),
              both(scalar("slides/ 1/balloon", X, qint32(0x80000000)),
                   scalar("slides/ 1/balloon", Y, qint32(0x7FFFFFFF)))),
         {},
         {{"slides/0/balloon/BalWidth", 16384},
          {"slides/0/balloon/BalHeight", 2048},
          {"slides/0/balloon/x", -32768},
          {"slides/0/balloon/y", 32767}},
         true},
        {"note of negative size",
         both(scalar("slides/ 2/note", Width, qint32(-5)),
              scalar("slides/ 2/note", Height, qint32(0x80000000))),
         {},
         {{"slides/1/note/noteWidth", 0}, {"slides/1/note/noteHeight", 0}}},
        {"note of 16384 × 100 at the far corner",
         both(both(scalar("slides/ 3/note", Width, qint32(16384)),
                   scalar("slides/ 3/note", Height, qint32(100))),
              scalar("slides/ 3/note", X, qint32(40000))),
         {},
         {{"slides/2/note/noteWidth", 16384},
          {"slides/2/note/noteHeight", 100},
          {"slides/2/note/x", 32767}}},
        {"click far away",
         extras("slides/ 2", QByteArray::fromHex("0100000001000000"
                                                 "01000a000000"
                                                 "ffffff7f"
                                                 "00000080"
                                                 "0100")),
         {},
         {{"slides/1/click/x", 32767}, {"slides/1/click/y", -32768}}},
        {"extras of a later major version",
         extras("slides/ 2", QByteArray::fromHex("02000000ffffffff")),
         {},
         {{"slides/1/click", QJsonValue(QJsonValue::Undefined)}}},
        {"cursor far away",
         both(scalar("slides/ 1/cursor", X, qint32(0x7FFFFFFF)),
              scalar("slides/ 1/cursor", 8, qint32(0x80000000))),
         {},
         {{"slides/0/cursor/x", 32767}, {"slides/0/cursor/xHot", -32768}}},
    };
}

// The value at a path of object keys and array positions ("slides/0/balloon/x").
inline QJsonValue at(const QJsonObject& info, const QString& path) {
    QJsonValue value = info;
    for (const QString& step : path.split('/')) {
        bool isIndex = false;
        const int index = step.toInt(&isIndex);
        value = isIndex ? value.toArray().at(index) : value.toObject().value(step);
    }
    return value;
}

// Writes the sound tour at `path` and changes it as the case says.
inline void make(const Case& c, const QString& path) {
    if (!writeSoundTour(path)) return;
    Storage root = mdlStorage::OpenFileStorage(path);
    c.patch(root);
    root.Commit(0);
}

}  // namespace HostileTourFiles
