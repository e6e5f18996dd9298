#pragma once

#include <QImage>
#include <QSize>
#include <QString>
#include <memory>

// Encodes frames of one size at a constant frame rate into a video file through FFmpeg's
// libraries: H.264 (yuv420p) in MP4 with its index first, so that browsers play it while it
// loads, or VP9 in WebM. Encoding runs on as many threads as asked.
class VideoEncoder {
  public:
    enum class Codec { H264, Vp9 };

    struct Settings {
        Codec codec = Codec::H264;
        QSize size;  // even width and height
        int fps = 30;
        int threads = 0;  // 0: every core
        // The file names the program that made it in its metadata (see isOwnVideo()).
        QString comment;
    };

    // The codec's figures, which the benchmark gives FFmpeg's own encoder too.
    static constexpr int H264Crf = 20;
    static constexpr const char* H264Preset = "veryfast";
    static constexpr int Vp9Crf = 33;
    static constexpr int Vp9CpuUsed = 6;
    static constexpr int KeyframeSeconds = 5;

    // At most this many encoders side by side, and together on at most this many pixels a
    // frame (a 4K video gets two, an 8K one one).
    static constexpr int MaxLanes = 4;
    static constexpr qint64 LanePixelBudget = 16LL << 20;

    // Writes `frameCount` frames to `fd`, an open file at `path` (the path lets the MP4
    // muxer read the file back to move its index first). `shownPath` names the file in
    // errors. Throws PeloramaError when the codec or the file cannot be opened.
    //
    // The frames are cut into lanes, runs of consecutive frames that encoders take side
    // by side, one per core; each lane's frames come in their order, the lanes in any.
    VideoEncoder(int fd, const QString& path, const QString& shownPath, const Settings& settings,
                 qint64 frameCount);
    ~VideoEncoder();
    VideoEncoder(const VideoEncoder&) = delete;
    VideoEncoder& operator=(const VideoEncoder&) = delete;

    int lanes() const;
    // The frame a lane takes next.
    qint64 nextFrame(int lane) const;
    // Waits until a lane with frames still to come can take one; -1 when all have had
    // theirs. Rethrows what failed in an encoder.
    int readyLane();
    // The lane's next frame: a new picture (any format; drawn at the top left of a frame
    // of the video's size over black when smaller).
    void add(int lane, const QImage& picture);
    // The lane's next frame shows its last picture again: encoded as such, not converted
    // again.
    void repeat(int lane);
    // Encodes what is pending and ends the file. Throws PeloramaError, or FileSystemError
    // when the system refuses a write.
    void finish();

    // How many lanes a video of `frames` frames of `size` gets on `threads` (0: every core).
    static int lanesFor(int threads, qint64 frames, int fps, QSize size);

    // The comment stored in a video's metadata, empty when it has none or is no video.
    static QString commentOf(const QString& path);

  private:
    struct Lane;
    struct State;
    std::unique_ptr<State> d;
};
