#pragma once

#include <QImage>
#include <QString>

// Writes the export's PNG files.
class PngFile {
  public:
    // zlib's level, 0 (none) to 9 (smallest), chosen by measuring screen-like slides
    // (README, "HTML export").
    static constexpr int DefaultCompression = 6;

    // Throws PeloramaError when the image cannot be encoded or the file written.
    static void write(const QImage& image, const QString& path,
                      int compression = DefaultCompression);

    // Qt's PNG writer takes the zlib level as a "quality": level (100 - quality) × 9 / 91.
    // What the export wrote through Qt, kept to compare with.
    static constexpr int qualityFor(int level) { return 100 - (91 * level + 8) / 9; }
};
