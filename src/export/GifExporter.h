#pragma once

#include <QSize>
#include <QString>
#include <functional>
#include <optional>

class PlaybackTimeline;
class QIODevice;
class SlideAnnotationRenderer;
class Tour;

// Turns a tour into an animated GIF looping forever, as the editor plays it from the first
// slide to the last without anyone clicking: the video's frames at 10 frames a second,
// identical ones merged, each with its own palette and only its changed rectangle written.
// Optionally narrower, and under a size limit: the frame rate, then the width, go down
// until the file fits, or the export says it cannot.
//
// The file is written under a hidden name beside its place and renamed there once
// complete; an existing file is replaced only when the author chose it or the program made
// it.
class GifExporter {
  public:
    static constexpr int DefaultFps = 10;
    // A size limit lowers the rate to this before it narrows the picture.
    static constexpr int LimitedFps = 5;
    static constexpr int MinWidth = 160;
    static constexpr int MaxWidth = 4096;

    struct Request {
        QString output;
        QString tourFile;  // never overwritten
        bool replaceExisting = false;
        int width = 0;        // 0: the tour's; never wider than it
        qint64 maxBytes = 0;  // 0: no limit
    };

    enum class Outcome { Done, Interrupted };
    // Called as frames are done, with their count and total; false interrupts the export.
    // A size limit may start the frames again at another rate and width.
    using Progress = std::function<bool(qint64 done, qint64 total)>;

    struct Written {
        Outcome outcome = Outcome::Done;
        int fps = DefaultFps;
        QSize size;
        qint64 bytes = 0;
    };

    GifExporter(const Tour& tour, SlideAnnotationRenderer& renderer);

    // Throws ExportRefused when the GIF may not be written there or cannot fit its limit,
    // FileSystemError when the system refuses the file, PeloramaError on any other
    // failure; nothing is changed then.
    Written run(const Request& request, const Progress& progress = {});

    static bool isGifName(const QString& output);
    static bool isOwnGif(const QString& path);
    // "10M", "800k", "2G" or a number of bytes; none for anything else.
    static std::optional<qint64> parseSize(const QString& text);
    // The comment every GIF of this program carries.
    static QByteArray signature();

  private:
    // One pass at a rate and size; the bytes written, or none when interrupted.
    std::optional<qint64> writeOnce(QIODevice& out, const PlaybackTimeline& timeline, int fps,
                                    QSize size, const Progress& progress);

    const Tour& m_tour;
    SlideAnnotationRenderer& m_renderer;
};
