#pragma once

#include <QByteArray>
#include <QImage>

#include "imaging/Deflate.h"

// PNG files of images, written here rather than by Qt's plug-in so that their pixels go
// through libdeflate (Qt's plug-in uses the system's libpng and zlib). 8-bit RGB for
// opaque images, 8-bit RGBA for images with an alpha channel; no interlacing, no
// ancillary chunks.
namespace PngEncoder {

// The whole file. Each row takes the standard filter that makes its bytes smallest in
// absolute value, the usual guess at what compresses best. Throws PeloramaError for a null
// image, and when memory runs out.
QByteArray encode(const QImage& image, int level = Deflate::DefaultLevel);

}  // namespace PngEncoder
