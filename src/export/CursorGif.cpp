#include "export/CursorGif.h"

#include <gif_lib.h>

#include <QHash>
#include <memory>
#include <vector>

#include "frame/PeloramaError.h"

namespace {

constexpr int MaxOpaqueColours = 255;  // the key colour takes the 256th entry
// Colours kept when a cursor has more than fit: giflib's quantiser wants a power of two.
constexpr int QuantisedColours = 128;

[[noreturn]] void fail(int gifError) {
    throw PeloramaError(ErrNo::Internal, QStringLiteral("giflib"),
                        QStringLiteral("Écriture du curseur GIF impossible : %1")
                            .arg(QString::fromLatin1(GifErrorString(gifError))));
}

struct GifCloser {
    void operator()(GifFileType* gif) const {
        int error = 0;
        EGifCloseFile(gif, &error);
    }
};
using GifWriter = std::unique_ptr<GifFileType, GifCloser>;

struct MapFreer {
    void operator()(ColorMapObject* map) const { GifFreeMapObject(map); }
};
using ColourMap = std::unique_ptr<ColorMapObject, MapFreer>;

int appendBytes(GifFileType* gif, const GifByteType* data, int length) {
    static_cast<QByteArray*>(gif->UserData)->append(reinterpret_cast<const char*>(data), length);
    return length;
}

void check(int result, GifFileType* gif) {
    if (result == GIF_ERROR) fail(gif->Error);
}

// The cursor drawn on the key colour: each pixel's colour, or the transparent index.
struct IndexedCursor {
    int width = 0;
    int height = 0;
    std::vector<GifByteType> pixels;
    std::vector<GifColorType> palette;  // entry 0 is the key colour
};

QRgb overKey(QRgb c) {
    const int a = qAlpha(c);
    const auto mix = [a](int channel, int key) {
        return (channel * a + key * (255 - a) + 127) / 255;
    };
    return qRgb(mix(qRed(c), qRed(CursorGif::KeyColor)),
                mix(qGreen(c), qGreen(CursorGif::KeyColor)),
                mix(qBlue(c), qBlue(CursorGif::KeyColor)));
}

GifColorType gifColour(QRgb c) {
    return GifColorType{GifByteType(qRed(c)), GifByteType(qGreen(c)), GifByteType(qBlue(c))};
}

bool opaque(QRgb c) {
    return qAlpha(c) >= 128;
}

IndexedCursor indexExactly(const QImage& image, const QHash<QRgb, int>& colours) {
    IndexedCursor out{image.width(), image.height(), {}, {gifColour(CursorGif::KeyColor)}};
    out.palette.resize(colours.size() + 1);
    for (auto it = colours.begin(); it != colours.end(); ++it)
        out.palette[it.value()] = gifColour(it.key());
    out.pixels.reserve(std::size_t(image.width()) * image.height());
    for (int y = 0; y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x)
            out.pixels.push_back(opaque(line[x]) ? GifByteType(colours.value(overKey(line[x])))
                                                 : GifByteType(CursorGif::TransparentIndex));
    }
    return out;
}

IndexedCursor indexQuantised(const QImage& image) {
    const std::size_t count = std::size_t(image.width()) * image.height();
    std::vector<GifByteType> red(count), green(count), blue(count), quantised(count);
    std::size_t i = 0;
    for (int y = 0; y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x, ++i) {
            const QRgb c = overKey(line[x]);
            red[i] = GifByteType(qRed(c));
            green[i] = GifByteType(qGreen(c));
            blue[i] = GifByteType(qBlue(c));
        }
    }
    int size = QuantisedColours;
    std::vector<GifColorType> map(QuantisedColours);
    if (GifQuantizeBuffer(unsigned(image.width()), unsigned(image.height()), &size, red.data(),
                          green.data(), blue.data(), quantised.data(), map.data()) == GIF_ERROR)
        fail(E_GIF_ERR_NOT_ENOUGH_MEM);

    IndexedCursor out{image.width(), image.height(), {}, {gifColour(CursorGif::KeyColor)}};
    out.palette.insert(out.palette.end(), map.begin(), map.begin() + size);
    out.pixels.resize(count);
    i = 0;
    for (int y = 0; y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x, ++i)
            out.pixels[i] = opaque(line[x]) ? GifByteType(quantised[i] + 1)
                                            : GifByteType(CursorGif::TransparentIndex);
    }
    return out;
}

IndexedCursor indexCursor(const QImage& cursor) {
    const QImage image = cursor.convertToFormat(QImage::Format_ARGB32);
    QHash<QRgb, int> colours;
    for (int y = 0; y < image.height() && colours.size() <= MaxOpaqueColours; ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            if (!opaque(line[x])) continue;
            const QRgb c = overKey(line[x]);
            if (!colours.contains(c)) colours.insert(c, int(colours.size()) + 1);
        }
    }
    return colours.size() <= MaxOpaqueColours ? indexExactly(image, colours)
                                              : indexQuantised(image);
}

}  // namespace

QByteArray CursorGif::encode(const QImage& cursor) {
    IndexedCursor indexed = indexCursor(cursor);
    // A GIF palette holds a power of two entries; the spare ones stay black.
    int entries = 2;
    while (entries < int(indexed.palette.size())) entries *= 2;
    indexed.palette.resize(std::size_t(entries), GifColorType{0, 0, 0});
    const ColourMap map(GifMakeMapObject(entries, indexed.palette.data()));
    if (!map) fail(E_GIF_ERR_NOT_ENOUGH_MEM);

    QByteArray bytes;
    int error = 0;
    GifWriter gif(EGifOpen(&bytes, appendBytes, &error));
    if (!gif) fail(error);
    EGifSetGifVersion(gif.get(), true);  // transparency needs GIF89a
    check(
        EGifPutScreenDesc(gif.get(), indexed.width, indexed.height, 8, TransparentIndex, map.get()),
        gif.get());

    GraphicsControlBlock control{};
    control.DisposalMode = DISPOSAL_UNSPECIFIED;
    control.UserInputFlag = false;
    control.DelayTime = 0;
    control.TransparentColor = TransparentIndex;
    GifByteType extension[4];
    const std::size_t length = EGifGCBToExtension(&control, extension);
    check(EGifPutExtension(gif.get(), GRAPHICS_EXT_FUNC_CODE, int(length), extension), gif.get());

    check(EGifPutImageDesc(gif.get(), 0, 0, indexed.width, indexed.height, false, nullptr),
          gif.get());
    for (int y = 0; y < indexed.height; ++y)
        check(EGifPutLine(gif.get(), indexed.pixels.data() + std::size_t(y) * indexed.width,
                          indexed.width),
              gif.get());
    // Closing writes the trailer: it must happen before the bytes are read.
    // giflib frees the handle whatever the outcome.
    if (EGifCloseFile(gif.release(), &error) == GIF_ERROR) fail(error);
    return bytes;
}
