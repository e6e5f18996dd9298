#pragma once

#include <QByteArray>
#include <QString>
#include <array>
#include <concepts>
#include <memory>
#include <optional>

#include "model/StdFont.h"
#include "storage/CompoundFile.h"
#include "storage/VBSTATSTG.h"

class Storage;

// The value types a stream stores, each in a fixed little-endian form with no tag:
// text (32-bit count of UTF-16 code units, then the units), 32-bit and 16-bit integers,
// Boolean (2 bytes, 0xFFFF or 0), byte, 32-bit and 64-bit floats.
template <typename T>
concept StreamValue = std::same_as<T, QString> || std::same_as<T, qint32> ||
    std::same_as<T, qint16> || std::same_as<T, bool> || std::same_as<T, quint8> ||
    std::same_as<T, float> || std::same_as<T, double>;

// A handle on one stream of a compound file, with its own position. Copies share the
// stream's bytes but not the position. Values are written one after the other without
// tags, so a reader must know the sequence of types.
//
// Reading past the end never fails: missing bytes read as zeros, and nothing is ever
// allocated beyond what the stream holds.
class Stream {
  public:
    Stream() = default;  // holds no stream: every use raises an error
    bool isNull() const { return !m_node; }
    QString name() const;

    void WriteData(const QString& text);
    void WriteData(qint32 value);
    void WriteData(qint16 value);
    void WriteData(bool value);
    void WriteData(quint8 value);
    void WriteData(float value);
    void WriteData(double value);
    // Any other type is a mistake (a long, a char pointer...): refuse it at compile time
    // rather than pick an encoding by implicit conversion.
    template <typename T>
    void WriteData(const T&) = delete;

    // Reads one value of type T. A text whose count is 0 or negative reads as empty and
    // consumes only its count; one whose count runs past the end gives the characters
    // that are there.
    template <StreamValue T>
    T ReadData();

    // The bytes as they are, with no length prefix; returns the count written.
    qint32 WriteBuf(const QByteArray& buf);
    // `count` bytes that `source` holds from `pos`, appended at the end and copied only
    // when the file is written, a piece at a time; anywhere else they are read now.
    // Returns the count written.
    qint64 WriteFrom(std::shared_ptr<CompoundTree::StreamSource> source, qint64 pos, qint64 count);
    // Reads `bufLen` bytes, or fewer when the stream ends first: the caller compares the
    // size of the result with the length it expected.
    QByteArray ReadBuf(qint32 bufLen);

    // An object block: the class identifier (16 zero bytes for no object), the 2-byte
    // persistence flag, then the object's own data. The default font is the only object
    // we persist; a block of another class read from a file is kept in
    // StdFont::otherObject and written back unchanged.
    void WriteObject(const std::optional<StdFont>& obj);
    std::optional<StdFont> ReadObject();

    // Moves to `newPos` bytes from the start and returns the new position.
    qint64 SSeek(qint64 newPos);
    qint64 position() const { return m_pos; }
    qint64 size() const;
    void SetSize(qint64 newSize);
    VBSTATSTG Stat() const;

  private:
    friend class Storage;
    Stream(std::shared_ptr<CompoundFile> file, std::shared_ptr<CompoundFile::StreamNode> node);

    CompoundFile::StreamNode& node() const;
    static constexpr qsizetype SharedChunkSize = 4096;
    void writeRaw(QByteArrayView bytes);
    void appendWhole(const QByteArray& chunk);
    // Reads `count` bytes into `out`; missing bytes are zeros.
    void readRaw(char* out, qsizetype count);
    QByteArrayView remaining() const;
    qint64 available() const;  // bytes from the position to the end

    std::shared_ptr<CompoundFile> m_file;
    std::shared_ptr<CompoundFile::StreamNode> m_node;
    qint64 m_pos = 0;
    // Bytes read ahead from a stream left in the file; they stay valid because such a
    // stream changes only by being loaded whole, after which it is read from memory. A
    // picture's record fits; held in the handle, they cost no allocation per picture
    // opened.
    static constexpr qsizetype ReadAhead = 128;
    std::array<char, ReadAhead> m_ahead;
    qsizetype m_aheadSize = 0;
    qint64 m_aheadPos = 0;
};

template <>
QString Stream::ReadData<QString>();
template <>
qint32 Stream::ReadData<qint32>();
template <>
qint16 Stream::ReadData<qint16>();
template <>
bool Stream::ReadData<bool>();
template <>
quint8 Stream::ReadData<quint8>();
template <>
float Stream::ReadData<float>();
template <>
double Stream::ReadData<double>();
