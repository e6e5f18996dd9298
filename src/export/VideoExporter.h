#pragma once

#include <QSize>
#include <QString>
#include <functional>
#include <optional>

class SlideAnnotationRenderer;
class Tour;

// Turns a tour into a video, as the editor plays it from the first slide to the last
// without anyone clicking: H.264 in MP4 or VP9 in WebM, at the slide's size rounded up to
// even numbers. Frames showing what the one before showed are sent to the encoder again,
// not drawn again.
//
// The video is written under a hidden name beside its place and renamed there once
// complete; an existing file is replaced only when the author chose it or the program made
// it.
class VideoExporter {
  public:
    enum class Format { Mp4, WebM };
    static constexpr int DefaultFps = 30;
    static constexpr int MaxFps = 60;

    struct Request {
        QString output;
        QString tourFile;  // never overwritten
        bool replaceExisting = false;
        int fps = DefaultFps;
        int threads = 0;  // 0: every core
    };

    enum class Outcome { Done, Interrupted };
    // Called as frames are done, with their count and total; false interrupts the video.
    using Progress = std::function<bool(qint64 done, qint64 total)>;

    VideoExporter(const Tour& tour, SlideAnnotationRenderer& renderer);

    // Throws ExportRefused when the video may not be written there, FileSystemError when
    // the system refuses the file, PeloramaError on any other failure; nothing is changed
    // then.
    Outcome run(const Request& request, const Progress& progress = {});

    // The format a file name asks for: ".mp4" or ".webm".
    static std::optional<Format> formatOf(const QString& output);
    // The frames' size: the tour's, rounded up to even numbers.
    static QSize frameSize(const Tour& tour);
    static bool isOwnVideo(const QString& path);
    // The comment every video of this program carries.
    static QString signature();

  private:
    const Tour& m_tour;
    SlideAnnotationRenderer& m_renderer;
};
