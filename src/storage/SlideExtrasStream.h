#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include "model/SlideExtras.h"

class Storage;
class Stream;

// The bytes of a slide's optional "extras" stream, little-endian: a version (major and
// minor, 16 bits each), a record count (32 bits), then each record as its kind (16 bits),
// its length (32 bits) and that many bytes. A later minor version only adds record kinds;
// a later major version may change anything and is not read.
//
// Kinds (an area is x, y, width, height, 32 bits each, in slide coordinates; a text is
// its UTF-8 length, 16 bits, then its bytes; flags are 16 bits):
//   1  the click that made the slide: x and y (32 bits each) and the button (16 bits);
//   2  a fixed display time in milliseconds (32 bits), at most once;
//   3  a link: area, target (16 bits: 1 next slide, 2 a slide, 3 a web address), flags
//      (1: wait for the click), then the text: the slide's key or the address;
//   4  a highlight: area, OLE colour (32 bits), thickness (16 bits), flags (1: dim
//      the rest of the slide);
//   5  a hidden area: area, block size in pixels (16 bits).
// Links, highlights and hidden areas may repeat and keep their order. Records of other
// kinds are kept as they are.
class SlideExtrasStream {
  public:
    static const QString Name;
    static constexpr quint16 Major = 1;
    static constexpr quint16 Minor = 1;
    // No slide needs more; a larger stream is damage, whatever its header says.
    static constexpr qint64 MaxBytes = 16 * 1024 * 1024;

    enum class Kind : quint16 {
        Click = 1,
        DisplayTime = 2,
        Link = 3,
        Highlight = 4,
        HiddenArea = 5
    };

    // What a slide that holds anything stores. A value holding a block of a later version
    // gives that block back as it was read.
    static QByteArray encode(const SlideExtras& extras);

    struct Decoded {
        SlideExtras extras;
        // Set when the block is of a later major version: the extras then only keep the
        // block. "2.1".
        QString newerVersion;
    };
    // Reads a whole stream. Throws PeloramaError naming what is wrong when the bytes are
    // not such a stream; clicks are brought within 16 bits either way.
    static Decoded decode(const QByteArray& bytes);

    // The stream of a slide's item storage: read whole after its size is checked;
    // written only when the slide holds something.
    static Decoded read(Stream& stream);
    static void write(const SlideExtras& extras, Storage& item);
};
