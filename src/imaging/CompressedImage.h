#pragma once

#include <QByteArray>
#include <QtGlobal>

#include "imaging/Picture.h"
#include "imaging/PictureBytesHeader.h"

// A picture as the image stores and the tour file keep it: the zlib stream of its bytes
// (ModRgn::Picture2Array) with the two sizes that always travel with it. This is the one
// way pictures are stored and read back, so that no caller repeats the steps.
//
// Reading never takes more memory than the picture's own header announces, and never
// more than a largest picture (Picture::MaxBytes of bytes, Picture::MaxPixels pixels),
// whatever the stream would inflate to.
struct CompressedImage {
    // Bytes allowed after the image's own data, counted in originalSize: what the
    // memory block of the picture they were saved from carried beyond the data.
    static constexpr qint64 MaxTrailingBytes = 64 * 1024;

    QByteArray data;
    qint32 compressedSize = 0;
    qint32 originalSize = 0;  // the length of the picture bytes, needed to decompress

    // Picture bytes, then zlib. Throws PeloramaError when the picture cannot be encoded or
    // compressed (a failed compression is never stored with stale sizes).
    static CompressedImage fromPicture(const Picture& picture);

    // What the picture's first bytes say, checked against the stored sizes; only those
    // first bytes are inflated. Throws PeloramaError (invalid picture) when the sizes are
    // impossible, the header unreadable, or the two disagree.
    PictureBytesHeader header() const;
    // The same from `data` holding the stream or only its first bytes: HeaderStartBytes
    // hold the header of any picture, however it was compressed.
    static constexpr qint64 HeaderStartBytes = 4096;
    PictureBytesHeader headerFromStart() const;

    // zlib, then picture bytes. Throws PeloramaError (invalid picture) when the header
    // disagrees with the sizes, when the data does not inflate to exactly originalSize
    // bytes, or not to a readable picture.
    Picture toPicture() const;

    bool operator==(const CompressedImage&) const = default;
};
