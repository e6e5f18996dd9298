#pragma once

#include <QByteArray>
#include <QtGlobal>

// zlib streams of whole byte arrays (written by libdeflate, read by libdeflate or zlib),
// remembering the sizes of the last compression so that the caller can store them with the data.
// Each object that compresses keeps its own instance and reads the sizes right after its own call.
class ZlibCompressor {
  public:
    // Replaces the bytes by their zlib stream (zlib's default level). Returns zlib's
    // status (0 = Z_OK, -4 out of memory). OriginalSize becomes the input length whatever the
    // outcome, CompressedSize the output length on success.
    qint32 CompressData(QByteArray& TheData);

    // Replaces the zlib stream by the bytes it holds, given their length as stored.
    // Returns zlib's status: 0 = Z_OK, -4 out of memory, -3 damaged data, -5 when the data is
    // longer than OrigSize allows. Both sizes are reset to 0 on success. Whatever the status, the
    // array holds what zlib wrote.
    qint32 DecompressData(QByteArray& TheData, qint32 OrigSize);

    qint32 OriginalSize() const { return m_originalSize; }
    void setOriginalSize(qint32 size) { m_originalSize = size; }
    qint32 CompressedSize() const { return m_compressedSize; }
    void setCompressedSize(qint32 size) { m_compressedSize = size; }

    // Room given to the inflater for data of n bytes: 1 % and 12 bytes more, rounded half to even.
    static qint64 workCapacity(qint64 n);

  private:
    qint32 m_originalSize = 0;
    qint32 m_compressedSize = 0;
};
