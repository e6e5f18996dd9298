#pragma once

#include <QByteArray>
#include <QtGlobal>
#include <memory>

// Where the compressed bytes of a stored image stay until they are needed: the tour's
// file, still open, read when the picture is shown, exported or saved. A tour read from a
// file then costs memory for what it shows, not for every picture it holds.
class StoredBytes {
  public:
    virtual ~StoredBytes() = default;
    // `count` bytes from `offset`. Throws PeloramaError when the file cannot give them.
    // Safe to call from several threads at once.
    virtual QByteArray read(qint64 offset, qint64 count) const = 0;
};

// A part of such bytes: the compressed data of one picture.
struct StoredRange {
    std::shared_ptr<const StoredBytes> bytes;
    qint64 offset = 0;

    bool isNull() const { return !bytes; }
};
