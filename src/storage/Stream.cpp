#include "storage/Stream.h"

#include <QtEndian>
#include <cstring>

#include "storage/OleFont.h"
#include "storage/OleGuid.h"
#include "storage/StgError.h"

namespace {
const QString Source = QStringLiteral("Pelora.Stream");
constexpr quint16 PersistStreamFlag = 0xFFFF;

template <typename T>
QByteArray littleEndian(T value) {
    QByteArray bytes(sizeof(T), '\0');
    qToLittleEndian<T>(value, bytes.data());
    return bytes;
}
}  // namespace

Stream::Stream(std::shared_ptr<CompoundFile> file, std::shared_ptr<CompoundFile::StreamNode> node)
    : m_file(std::move(file)), m_node(std::move(node)) {}

CompoundFile::StreamNode& Stream::node() const {
    if (!m_node)
        throw StgError::make(StgError::ObjectNotSet, Source, QStringLiteral("aucun flux ouvert"));
    return *m_node;
}

QString Stream::name() const {
    return m_node ? m_node->name : QString();
}

qint64 Stream::size() const {
    return node().size();
}

void Stream::writeRaw(QByteArrayView bytes) {
    CompoundFile::StreamNode& stream = node();
    if (bytes.isEmpty()) return;
    if (!stream.tail.empty() && m_pos == stream.size()) {
        appendWhole(bytes.toByteArray());
        return;
    }
    QByteArray& data = stream.flat();  // even past the end: writing nothing changes nothing
    const qint64 end = m_pos + bytes.size();
    if (end > CompoundFile::MaxStreamSize)
        throw StgError::make(StgError::MediumFull, Source,
                             QStringLiteral("flux « %1 » trop grand").arg(m_node->name));
    if (m_pos == data.size()) {
        data.append(bytes);  // the usual case: values written one after the other
    } else {
        // Writing after a seek past the end fills the gap with zeros.
        if (end > data.size()) data.resize(end, '\0');
        std::memcpy(data.data() + m_pos, bytes.data(), size_t(bytes.size()));
    }
    m_pos = end;
    m_file->markModified();
}

QByteArrayView Stream::remaining() const {
    const QByteArray& data = node().flat();
    return m_pos < data.size() ? QByteArrayView(data).sliced(m_pos) : QByteArrayView();
}

qint64 Stream::available() const {
    return qMax<qint64>(0, node().size() - m_pos);
}

void Stream::readRaw(char* out, qsizetype count) {
    const qsizetype n = qsizetype(qMin<qint64>(count, available()));
    if (n > 0 && m_node->source && n < ReadAhead) {
        // Values read one by one from a stream left in the file: one read of the file
        // serves the next few hundred bytes.
        if (m_pos < m_aheadPos || m_pos + n > m_aheadPos + m_aheadSize) {
            const qsizetype length = qsizetype(qMin<qint64>(ReadAhead, available()));
            m_aheadSize = 0;  // nothing valid if the read throws
            m_node->copyOut(m_pos, m_ahead.data(), length);
            m_aheadSize = length;
            m_aheadPos = m_pos;
        }
        std::memcpy(out, m_ahead.data() + (m_pos - m_aheadPos), size_t(n));
    } else if (n > 0) {
        m_node->copyOut(m_pos, out, n);
    }
    std::memset(out + n, 0, size_t(count - n));
    m_pos += n;
}

void Stream::WriteData(const QString& text) {
    WriteData(qint32(text.size()));
    QByteArray units(text.size() * 2, '\0');
    qToLittleEndian<char16_t>(text.utf16(), text.size(), units.data());
    writeRaw(units);
}
void Stream::WriteData(qint32 value) {
    writeRaw(littleEndian(value));
}
void Stream::WriteData(qint16 value) {
    writeRaw(littleEndian(value));
}
void Stream::WriteData(bool value) {
    writeRaw(littleEndian<qint16>(value ? -1 : 0));
}
void Stream::WriteData(quint8 value) {
    writeRaw(littleEndian(value));
}
void Stream::WriteData(float value) {
    writeRaw(littleEndian(value));
}
void Stream::WriteData(double value) {
    writeRaw(littleEndian(value));
}

namespace {
template <typename T>
T readFixed(auto&& readRaw) {
    char bytes[sizeof(T)];
    readRaw(bytes, qsizetype(sizeof(T)));
    return qFromLittleEndian<T>(bytes);
}
}  // namespace

template <>
QString Stream::ReadData<QString>() {
    const qint32 count = ReadData<qint32>();
    if (count <= 0) return {};
    // Only the units the stream really holds; a lone last byte is the low half of a unit.
    const qsizetype held = qsizetype(qMin<qint64>(qint64(count) * 2, available()));
    QString text((held + 1) / 2, Qt::Uninitialized);
    auto* units = reinterpret_cast<char*>(text.data());
    readRaw(units, held);
    if (held % 2) units[held] = 0;
    qFromLittleEndian<char16_t>(units, text.size(), text.data());
    return text;
}
template <>
qint32 Stream::ReadData<qint32>() {
    return readFixed<qint32>([this](char* out, qsizetype n) { readRaw(out, n); });
}
template <>
qint16 Stream::ReadData<qint16>() {
    return readFixed<qint16>([this](char* out, qsizetype n) { readRaw(out, n); });
}
template <>
bool Stream::ReadData<bool>() {
    return ReadData<qint16>() != 0;
}
template <>
quint8 Stream::ReadData<quint8>() {
    return readFixed<quint8>([this](char* out, qsizetype n) { readRaw(out, n); });
}
template <>
float Stream::ReadData<float>() {
    return readFixed<float>([this](char* out, qsizetype n) { readRaw(out, n); });
}
template <>
double Stream::ReadData<double>() {
    return readFixed<double>([this](char* out, qsizetype n) { readRaw(out, n); });
}

qint32 Stream::WriteBuf(const QByteArray& buf) {
    // Large arrays written at the end are shared, not copied: the tour's pictures.
    if (buf.size() >= SharedChunkSize && m_pos == node().size())
        appendWhole(buf);
    else
        writeRaw(buf);
    return qint32(buf.size());
}

qint64 Stream::WriteFrom(std::shared_ptr<CompoundTree::StreamSource> source, qint64 pos,
                         qint64 count) {
    CompoundFile::StreamNode& stream = node();
    if (count <= 0) return 0;
    if (m_pos != stream.size()) {
        QByteArray bytes(qsizetype(count), Qt::Uninitialized);
        source->read(pos, bytes.data(), count);
        writeRaw(bytes);
        return count;
    }
    if (m_pos + count > CompoundFile::MaxStreamSize)
        throw StgError::make(StgError::MediumFull, Source,
                             QStringLiteral("flux « %1 » trop grand").arg(stream.name));
    stream.appendFrom(std::move(source), pos, count);
    m_pos += count;
    m_file->markModified();
    return count;
}

void Stream::appendWhole(const QByteArray& chunk) {
    CompoundFile::StreamNode& stream = node();
    if (m_pos + chunk.size() > CompoundFile::MaxStreamSize)
        throw StgError::make(StgError::MediumFull, Source,
                             QStringLiteral("flux « %1 » trop grand").arg(stream.name));
    stream.appendShared(chunk);
    m_pos += chunk.size();
    m_file->markModified();
}

QByteArray Stream::ReadBuf(qint32 bufLen) {
    if (bufLen <= 0) {
        node();  // a null handle still fails
        return {};
    }
    // Straight from wherever the stream's bytes are into the result: a picture left in
    // the file is copied once.
    QByteArray bytes(qsizetype(qMin<qint64>(bufLen, available())), Qt::Uninitialized);
    readRaw(bytes.data(), bytes.size());
    return bytes;
}

void Stream::WriteObject(const std::optional<StdFont>& obj) {
    if (!obj) {
        writeRaw(QByteArray(OleGuid::Size, '\0'));
        return;
    }
    if (!obj->otherObject.isEmpty()) {
        writeRaw(obj->otherObject);
        return;
    }
    writeRaw(OleGuid::toBytes(OleFont::ClassId) + littleEndian(PersistStreamFlag) +
             OleFont::save(*obj));
}

std::optional<StdFont> Stream::ReadObject() {
    QByteArray header(OleGuid::Size, '\0');
    readRaw(header.data(), header.size());
    const QUuid classId = OleGuid::fromBytes(header);
    if (classId.isNull()) return std::nullopt;  // no object: nothing follows the zeros
    header.resize(OleGuid::Size + 2);
    readRaw(header.data() + OleGuid::Size, 2);  // the flag: the font reads the same either way
    if (classId == OleFont::ClassId) {
        qsizetype consumed = 0;
        StdFont font = OleFont::load(remaining(), consumed);
        m_pos += consumed;
        return font;
    }
    // A class we do not know persists its data up to the end of the stream; keep the
    // whole block so that saving writes it back as it was.
    StdFont kept;
    kept.otherObject = header + remaining().toByteArray();
    m_pos = qMax(m_pos, size());
    return kept;
}

qint64 Stream::SSeek(qint64 newPos) {
    node();
    if (newPos < 0 || newPos > CompoundFile::MaxStreamSize)
        throw StgError::make(StgError::InvalidFunction, Source,
                             QStringLiteral("position %1 impossible").arg(newPos));
    m_pos = newPos;
    return m_pos;
}

void Stream::SetSize(qint64 newSize) {
    QByteArray& data = node().flat();
    if (newSize < 0 || newSize > CompoundFile::MaxStreamSize)
        throw StgError::make(StgError::MediumFull, Source,
                             QStringLiteral("taille %1 impossible").arg(newSize));
    data.resize(newSize, '\0');
    m_file->markModified();
}

VBSTATSTG Stream::Stat() const {
    return VBSTATSTG{node().name, VBSTATSTG::Type::Stream, node().size(), {}};
}
