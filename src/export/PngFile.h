#pragma once

#include <QImage>
#include <QString>

// Writes the export's PNG files.
class PngFile {
  public:
    // zlib's level, 0 (none) to 9 (smallest). Chosen by measuring screen-like slides
    // (README, "HTML export"): past this level files hardly shrink while time grows fast.
    static constexpr int DefaultCompression = 1;

    // Throws PeloramaError when the file cannot be written.
    static void write(const QImage& image, const QString& path,
                      int compression = DefaultCompression);
};
