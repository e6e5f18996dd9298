#pragma once

#include <QByteArray>
#include <QImage>
#include <QRect>
#include <QSize>
#include <memory>
#include <optional>

class QIODevice;
struct GifFileType;
struct liq_attr;

// Writes an animated GIF, looping forever, frame by frame as they come.
//
// Each frame gets its own palette of at most 256 colours. Only the rectangle that changed
// since the frame shown before is written, drawn over what is there. Delays are whole
// centiseconds taken from the rounded end times of the frames, so that they add up to the
// whole duration however many frames there are. A frame too short to get a centisecond of
// its own is not written: what it changed goes out with the next frame.
//
// Memory: the frame still waiting for its duration, and the bytes of the last frame
// written (the last frame may borrow a centisecond from it).
class GifAnimationWriter {
  public:
    // Every frame has `size`. The device is open for writing and not owned. A comment, when
    // given, comes right after the header, before any picture.
    GifAnimationWriter(QIODevice& out, QSize size, QByteArray comment = {});
    ~GifAnimationWriter();
    GifAnimationWriter(const GifAnimationWriter&) = delete;
    GifAnimationWriter& operator=(const GifAnimationWriter&) = delete;

    // One frame (any format; converted to RGB32 here) that shows for `durationMs`.
    // A frame equal to the previous one only lengthens it; a frame of no duration is
    // skipped.
    void add(const QImage& frame, qint64 durationMs);
    // Writes what is pending and the trailer. Throws PeloramaError (a French line naming
    // the reason) when the device refuses a write; add() may throw the same.
    void finish();
    // Bytes written so far (what finish() has flushed included).
    qint64 bytesWritten() const { return m_bytesWritten; }

  private:
    struct GifCloser {
        void operator()(GifFileType* gif) const;
    };
    struct AttrDestroyer {
        void operator()(liq_attr* attr) const;
    };

    // The frame written last, whose bytes are still held back.
    struct HeldFrame {
        int delayCs = 0;
        QRect rect;  // what it drew over the frame before it
    };

    static int collect(GifFileType* gif, const unsigned char* data, int length);
    void writeHeader();
    void writeFrame(const QImage& image, QRect rect, qint64 delayCs);
    void writeOne(const QImage& image, const QRect& rect, int delayCs);
    void sendHeld();
    void send(const QByteArray& bytes);

    QIODevice& m_out;
    QSize m_size;
    QByteArray m_comment;
    std::unique_ptr<GifFileType, GifCloser> m_gif;
    std::unique_ptr<liq_attr, AttrDestroyer> m_quantiser;

    QImage m_pending;     // shown last, its duration still growing
    QRect m_pendingRect;  // what must be drawn to show it over the frame written last
    qint64 m_pendingEndMs = 0;

    qint64 m_writtenCs = 0;  // the delays written so far
    QByteArray m_held;       // giflib's output not yet sent
    std::optional<HeldFrame> m_heldFrame;
    qint64 m_bytesWritten = 0;
    bool m_finished = false;
};
