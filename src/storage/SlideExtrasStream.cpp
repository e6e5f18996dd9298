#include "storage/SlideExtrasStream.h"

#include <QtEndian>
#include <limits>

#include "frame/PeloramaError.h"
#include "storage/Storage.h"
#include "storage/Stream.h"

const QString SlideExtrasStream::Name = QStringLiteral("extras");

namespace {

constexpr qint64 HeaderBytes = 8;
constexpr qint64 RecordHeaderBytes = 6;
constexpr qint32 ClickBytes = 10;

PeloramaError damaged(const QString& what) {
    return PeloramaError(ErrNo::InvalidCall, QStringLiteral("Pelora.Tour"),
                         QStringLiteral("Fichier endommagé : « extras » : %1").arg(what));
}

// A place lies within 16 bits either way, as the slide's other places do.
qint32 place(qint32 v) {
    return qBound(qint32(std::numeric_limits<qint16>::min()), v,
                  qint32(std::numeric_limits<qint16>::max()));
}

bool isButton(quint16 v) {
    using B = SlideExtras::Button;
    return v == quint16(B::Left) || v == quint16(B::Right) || v == quint16(B::Middle);
}

// Reads values one after the other; the caller checks there are enough bytes first.
class Reader {
  public:
    explicit Reader(const QByteArray& bytes) : m_bytes(bytes) {}

    qint64 remaining() const { return m_bytes.size() - m_pos; }
    quint16 u16() { return take<quint16>(); }
    quint32 u32() { return take<quint32>(); }
    qint32 i32() { return take<qint32>(); }
    QByteArray bytes(qint64 count) {
        const QByteArray out = m_bytes.mid(m_pos, count);
        m_pos += count;
        return out;
    }

  private:
    template <typename T>
    T take() {
        const T v = qFromLittleEndian<T>(m_bytes.constData() + m_pos);
        m_pos += sizeof(T);
        return v;
    }

    const QByteArray& m_bytes;
    qint64 m_pos = 0;
};

template <typename T>
void append(QByteArray& out, T v) {
    char bytes[sizeof(T)];
    qToLittleEndian(v, bytes);
    out.append(bytes, sizeof(T));
}

void appendRecord(QByteArray& out, quint16 kind, const QByteArray& bytes) {
    append(out, kind);
    append(out, quint32(bytes.size()));
    out.append(bytes);
}

SlideExtras::Click readClick(const QByteArray& record) {
    if (record.size() != ClickBytes)
        throw damaged(
            QStringLiteral("clic de %1 octets au lieu de %2").arg(record.size()).arg(ClickBytes));
    Reader r(record);
    SlideExtras::Click click;
    click.at.setX(place(r.i32()));
    click.at.setY(place(r.i32()));
    const quint16 button = r.u16();
    if (!isButton(button)) throw damaged(QStringLiteral("bouton de clic %1 inconnu").arg(button));
    click.button = SlideExtras::Button(button);
    return click;
}

}  // namespace

QByteArray SlideExtrasStream::encode(const SlideExtras& extras) {
    if (!extras.newerBlock().isEmpty()) return extras.newerBlock();
    QByteArray records;
    quint32 count = 0;
    if (const auto& click = extras.click()) {
        QByteArray bytes;
        append(bytes, qint32(click->at.x()));
        append(bytes, qint32(click->at.y()));
        append(bytes, quint16(click->button));
        appendRecord(records, quint16(Kind::Click), bytes);
        ++count;
    }
    for (const SlideExtras::Record& other : extras.otherRecords()) {
        appendRecord(records, other.kind, other.bytes);
        ++count;
    }
    QByteArray out;
    append(out, Major);
    append(out, Minor);
    append(out, count);
    return out + records;
}

SlideExtrasStream::Decoded SlideExtrasStream::decode(const QByteArray& bytes) {
    if (bytes.size() > MaxBytes)
        throw damaged(QStringLiteral("%1 octets, au-delà de %2").arg(bytes.size()).arg(MaxBytes));
    Reader r(bytes);
    if (r.remaining() < 4)
        throw damaged(QStringLiteral("en-tête tronqué : %1 octets").arg(bytes.size()));
    const quint16 major = r.u16();
    const quint16 minor = r.u16();
    if (major == 0) throw damaged(QStringLiteral("version %1.%2 inconnue").arg(major).arg(minor));
    // A later major version may have changed everything after its version: kept whole.
    if (major > Major)
        return {SlideExtras::keptNewer(bytes), QStringLiteral("%1.%2").arg(major).arg(minor)};
    if (r.remaining() < HeaderBytes - 4)
        throw damaged(QStringLiteral("en-tête tronqué : %1 octets").arg(bytes.size()));
    const quint32 count = r.u32();
    // Every record takes at least its kind and its length.
    if (qint64(count) > r.remaining() / RecordHeaderBytes)
        throw damaged(QStringLiteral("%1 enregistrements annoncés pour %2 octets")
                          .arg(count)
                          .arg(r.remaining()));
    Decoded decoded;
    for (quint32 i = 1; i <= count; ++i) {
        if (r.remaining() < RecordHeaderBytes)
            throw damaged(QStringLiteral("enregistrement %1 tronqué").arg(i));
        const quint16 kind = r.u16();
        const quint32 length = r.u32();
        if (qint64(length) > r.remaining())
            throw damaged(QStringLiteral("enregistrement %1 : %2 octets annoncés, %3 présents")
                              .arg(i)
                              .arg(length)
                              .arg(r.remaining()));
        const QByteArray record = r.bytes(length);
        if (kind == quint16(Kind::Click)) {
            if (decoded.extras.click()) throw damaged(QStringLiteral("clic en double"));
            decoded.extras.setClick(readClick(record));
        } else {
            decoded.extras.addOtherRecord({kind, record});
        }
    }
    if (r.remaining() > 0)
        throw damaged(
            QStringLiteral("%1 octets après le dernier enregistrement").arg(r.remaining()));
    return decoded;
}

SlideExtrasStream::Decoded SlideExtrasStream::read(Stream& stream) {
    if (stream.size() > MaxBytes)
        throw damaged(QStringLiteral("%1 octets, au-delà de %2").arg(stream.size()).arg(MaxBytes));
    stream.SSeek(0);
    return decode(stream.ReadBuf(qint32(stream.size())));
}

void SlideExtrasStream::write(const SlideExtras& extras, Storage& item) {
    if (extras.isEmpty()) return;
    item.CreateStream(Name).WriteBuf(encode(extras));
}
