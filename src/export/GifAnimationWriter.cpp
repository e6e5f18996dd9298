#include "export/GifAnimationWriter.h"

#include <gif_lib.h>
#include <libimagequant.h>

#include <QFileDevice>
#include <QIODevice>
#include <cerrno>
#include <cstring>
#include <utility>
#include <vector>

#include "frame/PeloramaError.h"
#include "storage/FileSystemError.h"

namespace {

constexpr int MaxSide = 65535;  // a GIF's sizes are 16-bit
constexpr int MaxColours = 256;
constexpr int MaxDelayCs = 65535;  // and so are its delays
// The delay's two bytes in a graphic control extension: introducer, label, block size,
// flags, then the delay, low byte first.
constexpr int DelayOffset = 4;

[[noreturn]] void giflibFailed(int gifError) {
    throw PeloramaError(ErrNo::Internal, QStringLiteral("giflib"),
                        QStringLiteral("Écriture du GIF animé impossible : %1")
                            .arg(QString::fromLatin1(GifErrorString(gifError))));
}

void check(int result, GifFileType* gif) {
    if (result == GIF_ERROR) giflibFailed(gif->Error);
}

[[noreturn]] void quantiserFailed(liq_error error) {
    throw PeloramaError(
        error == LIQ_OUT_OF_MEMORY ? ErrNo::OutOfMemory : ErrNo::Internal,
        QStringLiteral("libimagequant"),
        QStringLiteral("Réduction des couleurs du GIF animé impossible (code %1)").arg(int(error)));
}

struct ImageDestroyer {
    void operator()(liq_image* image) const { liq_image_destroy(image); }
};
struct ResultDestroyer {
    void operator()(liq_result* result) const { liq_result_destroy(result); }
};
struct MapFreer {
    void operator()(ColorMapObject* map) const { GifFreeMapObject(map); }
};

// The rounded end time, in centiseconds, of what has lasted `ms`.
qint64 centiseconds(qint64 ms) {
    return (ms + 5) / 10;
}

// The smallest rectangle holding every pixel that differs; empty when none does.
QRect changedRect(const QImage& a, const QImage& b) {
    const int width = a.width();
    const auto rowsDiffer = [&](int y) {
        return std::memcmp(a.constScanLine(y), b.constScanLine(y), std::size_t(width) * 4) != 0;
    };
    int top = 0;
    while (top < a.height() && !rowsDiffer(top)) ++top;
    if (top == a.height()) return {};
    int bottom = a.height() - 1;
    while (!rowsDiffer(bottom)) --bottom;
    int left = width;
    int right = -1;
    for (int y = top; y <= bottom; ++y) {
        const auto* pa = reinterpret_cast<const QRgb*>(a.constScanLine(y));
        const auto* pb = reinterpret_cast<const QRgb*>(b.constScanLine(y));
        for (int x = 0; x < left; ++x)
            if (pa[x] != pb[x]) {
                left = x;
                break;
            }
        for (int x = width - 1; x > right; --x)
            if (pa[x] != pb[x]) {
                right = x;
                break;
            }
    }
    return QRect(QPoint(left, top), QPoint(right, bottom));
}

// A frame's pixels as compared and written: RGB32 with every alpha byte opaque, so that
// two frames showing the same are equal byte for byte.
QImage opaqueRgb32(const QImage& frame) {
    QImage image = frame.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) line[x] |= 0xFF000000u;
    }
    return image;
}

// What the device refused, told as the file system tells it.
[[noreturn]] void refused(const QIODevice& out) {
    const auto* file = qobject_cast<const QFileDevice*>(&out);
    int errnum = EIO;
    if (file && file->error() == QFileDevice::ResourceError) errnum = ENOSPC;
    if (file && file->error() == QFileDevice::PermissionsError) errnum = EACCES;
    const QString name =
        file && !file->fileName().isEmpty() ? file->fileName() : QStringLiteral("animation GIF");
    throw FileSystemError(errnum, name);
}

}  // namespace

void GifAnimationWriter::GifCloser::operator()(GifFileType* gif) const {
    int error = 0;
    EGifCloseFile(gif, &error);
}

void GifAnimationWriter::AttrDestroyer::operator()(liq_attr* attr) const {
    liq_attr_destroy(attr);
}

GifAnimationWriter::GifAnimationWriter(QIODevice& out, QSize size, QByteArray comment)
    : m_out(out), m_size(size), m_comment(std::move(comment)) {
    if (size.isEmpty() || size.width() > MaxSide || size.height() > MaxSide)
        throw PeloramaError(ErrNo::InvalidCall, QStringLiteral("Pelorama"),
                            QStringLiteral("Taille impossible pour un GIF animé : %1 × %2")
                                .arg(size.width())
                                .arg(size.height()));
    m_quantiser.reset(liq_attr_create());
    if (!m_quantiser) quantiserFailed(LIQ_OUT_OF_MEMORY);
    liq_set_max_colors(m_quantiser.get(), MaxColours);
    int error = 0;
    m_gif.reset(EGifOpen(this, collect, &error));
    if (!m_gif) giflibFailed(error);
    writeHeader();
}

GifAnimationWriter::~GifAnimationWriter() {
    // Closing an unfinished file still hands giflib's last bytes to collect(): it must
    // happen while the members it appends to are alive.
    m_gif.reset();
}

int GifAnimationWriter::collect(GifFileType* gif, const unsigned char* data, int length) {
    // Only kept here: the device is written outside giflib, where a refusal may throw.
    static_cast<GifAnimationWriter*>(gif->UserData)
        ->m_held.append(reinterpret_cast<const char*>(data), length);
    return length;
}

void GifAnimationWriter::writeHeader() {
    GifFileType* gif = m_gif.get();
    EGifSetGifVersion(gif, true);  // delays and the loop need GIF89a
    // No global palette: every frame brings its own.
    check(EGifPutScreenDesc(gif, m_size.width(), m_size.height(), 8, 0, nullptr), gif);
    // Loop forever: the application extension browsers read, with a count of 0.
    static const GifByteType application[] = {'N', 'E', 'T', 'S', 'C', 'A',
                                              'P', 'E', '2', '.', '0'};
    static const GifByteType loop[] = {1, 0, 0};
    check(EGifPutExtensionLeader(gif, APPLICATION_EXT_FUNC_CODE), gif);
    check(EGifPutExtensionBlock(gif, sizeof application, application), gif);
    check(EGifPutExtensionBlock(gif, sizeof loop, loop), gif);
    check(EGifPutExtensionTrailer(gif), gif);
    // One sub-block holds at most 255 bytes.
    if (!m_comment.isEmpty())
        check(EGifPutExtension(gif, COMMENT_EXT_FUNC_CODE,
                               int(std::min<qsizetype>(m_comment.size(), 255)),
                               m_comment.constData()),
              gif);
}

void GifAnimationWriter::add(const QImage& frame, qint64 durationMs) {
    if (m_finished)
        throw PeloramaError(ErrNo::InvalidCall, QStringLiteral("Pelorama"),
                            QStringLiteral("Image ajoutée à un GIF animé déjà terminé"));
    if (frame.size() != m_size)
        throw PeloramaError(ErrNo::InvalidCall, QStringLiteral("Pelorama"),
                            QStringLiteral("Image de %1 × %2 dans un GIF animé de %3 × %4")
                                .arg(frame.width())
                                .arg(frame.height())
                                .arg(m_size.width())
                                .arg(m_size.height()));
    if (durationMs <= 0) return;
    const QImage image = opaqueRgb32(frame);
    if (m_pending.isNull()) {
        m_pending = image;
        m_pendingRect = QRect(QPoint(0, 0), m_size);
        m_pendingEndMs = durationMs;
        return;
    }
    const QRect changed = changedRect(m_pending, image);
    if (changed.isEmpty()) {
        m_pendingEndMs += durationMs;
        return;
    }
    const qint64 delay = centiseconds(m_pendingEndMs) - m_writtenCs;
    if (delay > 0) {
        writeFrame(m_pending, m_pendingRect, delay);
        m_pendingRect = changed;
    } else {
        // Too short for a centisecond: the next frame also draws what this one changed.
        m_pendingRect |= changed;
    }
    m_pending = image;
    m_pendingEndMs += durationMs;
}

void GifAnimationWriter::finish() {
    if (m_finished) return;
    if (m_pending.isNull())
        throw PeloramaError(ErrNo::InvalidCall, QStringLiteral("Pelorama"),
                            QStringLiteral("GIF animé sans aucune image"));
    qint64 delay = centiseconds(m_pendingEndMs) - m_writtenCs;
    if (delay == 0 && m_heldFrame) {
        // The last frame has nothing after it to carry it: it takes a centisecond from
        // the frame before, or takes that frame's place when it has only one.
        if (m_heldFrame->delayCs > 1) {
            const int shortened = m_heldFrame->delayCs - 1;
            m_held[DelayOffset] = char(shortened & 0xFF);
            m_held[DelayOffset + 1] = char(shortened >> 8);
        } else {
            m_pendingRect |= m_heldFrame->rect;
            m_held.clear();
            m_heldFrame.reset();
        }
        delay = 1;
        --m_writtenCs;
    }
    // A whole animation shorter than half a centisecond still shows its frame.
    writeFrame(m_pending, m_pendingRect, qMax<qint64>(delay, 1));
    m_pending = QImage();
    int error = 0;
    // Closing writes the trailer; giflib frees the handle whatever the outcome.
    const int closed = EGifCloseFile(m_gif.release(), &error);
    if (closed == GIF_ERROR) giflibFailed(error);
    m_finished = true;
    sendHeld();
    auto* file = qobject_cast<QFileDevice*>(&m_out);
    if (file && !file->flush()) refused(m_out);
}

void GifAnimationWriter::writeFrame(const QImage& image, QRect rect, qint64 delayCs) {
    // Longer than a delay can say: the frame goes on through repeats of one of its pixels.
    for (; delayCs > MaxDelayCs; delayCs -= MaxDelayCs) {
        writeOne(image, rect, MaxDelayCs);
        rect = QRect(0, 0, 1, 1);
    }
    writeOne(image, rect, int(delayCs));
}

void GifAnimationWriter::writeOne(const QImage& image, const QRect& rect, int delayCs) {
    // The frame before is final now.
    sendHeld();

    const QImage region = image.copy(rect).convertToFormat(QImage::Format_RGBX8888);
    const std::unique_ptr<liq_image, ImageDestroyer> input(liq_image_create_rgba(
        m_quantiser.get(), region.constBits(), region.width(), region.height(), 0));
    if (!input) quantiserFailed(LIQ_OUT_OF_MEMORY);
    liq_result* quantised = nullptr;
    const liq_error quantisedError = liq_image_quantize(input.get(), m_quantiser.get(), &quantised);
    if (quantisedError != LIQ_OK) quantiserFailed(quantisedError);
    const std::unique_ptr<liq_result, ResultDestroyer> result(quantised);
    const std::size_t count = std::size_t(region.width()) * std::size_t(region.height());
    std::vector<GifByteType> indices(count);
    const liq_error remapError =
        liq_write_remapped_image(result.get(), input.get(), indices.data(), indices.size());
    if (remapError != LIQ_OK) quantiserFailed(remapError);

    const liq_palette* palette = liq_get_palette(result.get());
    // A GIF palette holds a power of two entries, at least two; the spare ones stay black.
    int entries = 2;
    while (entries < int(palette->count)) entries *= 2;
    std::vector<GifColorType> colours(std::size_t(entries), GifColorType{0, 0, 0});
    for (unsigned i = 0; i < palette->count; ++i)
        colours[i] =
            GifColorType{palette->entries[i].r, palette->entries[i].g, palette->entries[i].b};
    const std::unique_ptr<ColorMapObject, MapFreer> map(GifMakeMapObject(entries, colours.data()));
    if (!map) giflibFailed(E_GIF_ERR_NOT_ENOUGH_MEM);

    GifFileType* gif = m_gif.get();
    GraphicsControlBlock control{};
    control.DisposalMode = DISPOSE_DO_NOT;
    control.UserInputFlag = false;
    control.DelayTime = delayCs;
    control.TransparentColor = NO_TRANSPARENT_COLOR;
    GifByteType extension[4];
    const std::size_t length = EGifGCBToExtension(&control, extension);
    check(EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, int(length), extension), gif);
    check(EGifPutImageDesc(gif, rect.x(), rect.y(), rect.width(), rect.height(), false, map.get()),
          gif);
    check(EGifPutLine(gif, indices.data(), int(count)), gif);

    m_heldFrame = HeldFrame{delayCs, rect};
    m_writtenCs += delayCs;
}

void GifAnimationWriter::sendHeld() {
    if (m_held.isEmpty()) return;
    const QByteArray bytes = std::exchange(m_held, {});
    send(bytes);
}

void GifAnimationWriter::send(const QByteArray& bytes) {
    for (qint64 done = 0; done < bytes.size();) {
        const qint64 n = m_out.write(bytes.constData() + done, bytes.size() - done);
        if (n <= 0) refused(m_out);
        done += n;
        m_bytesWritten += n;
    }
}
