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
constexpr qint32 DisplayTimeBytes = 4;
constexpr qint32 AreaBytes = 16;
constexpr qint32 HighlightBytes = AreaBytes + 8;
constexpr qint32 HiddenAreaBytes = AreaBytes + 2;
constexpr int MaxTextBytes = 8192;
constexpr int MaxThickness = 100;
constexpr int MinBlockSize = 2;
constexpr int MaxBlockSize = 200;
constexpr quint16 WaitForClickFlag = 1;
constexpr quint16 DimOutsideFlag = 1;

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
    QRect area() {
        const qint32 x = i32(), y = i32(), w = i32(), h = i32();
        if (w < 1 || h < 1 || w > std::numeric_limits<qint16>::max() ||
            h > std::numeric_limits<qint16>::max())
            throw damaged(QStringLiteral("rectangle de %1 × %2").arg(w).arg(h));
        return {place(x), place(y), w, h};
    }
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

void appendArea(QByteArray& out, const QRect& area) {
    append(out, qint32(area.x()));
    append(out, qint32(area.y()));
    append(out, qint32(area.width()));
    append(out, qint32(area.height()));
}

void appendText(QByteArray& out, const QString& text) {
    const QByteArray utf8 = text.toUtf8().left(MaxTextBytes);
    append(out, quint16(utf8.size()));
    out.append(utf8);
}

void checkSize(const QByteArray& record, qint32 expected, const char* what) {
    if (record.size() != expected)
        throw damaged(QStringLiteral("%1 de %2 octets au lieu de %3")
                          .arg(QString::fromUtf8(what))
                          .arg(record.size())
                          .arg(expected));
}

QByteArray encodeLink(const SlideExtras::Link& link) {
    QByteArray bytes;
    appendArea(bytes, link.area);
    append(bytes, quint16(link.target));
    append(bytes, quint16(link.waitForClick ? WaitForClickFlag : 0));
    appendText(bytes, link.target == SlideExtras::Link::Target::Web ? link.url : link.slideKey);
    return bytes;
}

SlideExtras::Link readLink(const QByteArray& record) {
    if (record.size() < AreaBytes + 6)
        throw damaged(QStringLiteral("lien de %1 octets").arg(record.size()));
    Reader r(record);
    SlideExtras::Link link;
    link.area = r.area();
    using T = SlideExtras::Link::Target;
    const quint16 target = r.u16();
    if (target != quint16(T::NextSlide) && target != quint16(T::Slide) && target != quint16(T::Web))
        throw damaged(QStringLiteral("cible de lien %1 inconnue").arg(target));
    link.target = T(target);
    link.waitForClick = (r.u16() & WaitForClickFlag) != 0;
    const quint16 length = r.u16();
    if (length > MaxTextBytes || length != r.remaining())
        throw damaged(QStringLiteral("texte de lien de %1 octets").arg(length));
    const QString text = QString::fromUtf8(r.bytes(length));
    if (link.target == T::Web)
        link.url = text;
    else if (link.target == T::Slide)
        link.slideKey = text;
    return link;
}

QByteArray encodeHighlight(const SlideExtras::Highlight& h) {
    QByteArray bytes;
    appendArea(bytes, h.area);
    append(bytes, qint32(h.color));
    append(bytes, quint16(h.thickness));
    append(bytes, quint16(h.dimOutside ? DimOutsideFlag : 0));
    return bytes;
}

SlideExtras::Highlight readHighlight(const QByteArray& record) {
    checkSize(record, HighlightBytes, "cadre");
    Reader r(record);
    SlideExtras::Highlight h;
    h.area = r.area();
    h.color = r.i32() & 0xFFFFFF;
    h.thickness = qBound(1, int(r.u16()), MaxThickness);
    h.dimOutside = (r.u16() & DimOutsideFlag) != 0;
    return h;
}

QByteArray encodeHiddenArea(const SlideExtras::HiddenArea& hidden) {
    QByteArray bytes;
    appendArea(bytes, hidden.area);
    append(bytes, quint16(hidden.blockSize));
    return bytes;
}

SlideExtras::HiddenArea readHiddenArea(const QByteArray& record) {
    checkSize(record, HiddenAreaBytes, "zone masquée");
    Reader r(record);
    SlideExtras::HiddenArea hidden;
    hidden.area = r.area();
    // A block below two pixels would show the pixels it hides.
    hidden.blockSize = qBound(MinBlockSize, int(r.u16()), MaxBlockSize);
    return hidden;
}

SlideExtras::Click readClick(const QByteArray& record) {
    checkSize(record, ClickBytes, "clic");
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
    const auto add = [&](quint16 kind, const QByteArray& bytes) {
        appendRecord(records, kind, bytes);
        ++count;
    };
    if (const auto& click = extras.click()) {
        QByteArray bytes;
        append(bytes, qint32(click->at.x()));
        append(bytes, qint32(click->at.y()));
        append(bytes, quint16(click->button));
        add(quint16(Kind::Click), bytes);
    }
    if (const auto& time = extras.displayTime()) {
        QByteArray bytes;
        append(bytes, quint32(*time));
        add(quint16(Kind::DisplayTime), bytes);
    }
    for (const SlideExtras::Link& link : extras.links()) add(quint16(Kind::Link), encodeLink(link));
    for (const SlideExtras::Highlight& h : extras.highlights())
        add(quint16(Kind::Highlight), encodeHighlight(h));
    for (const SlideExtras::HiddenArea& hidden : extras.hiddenAreas())
        add(quint16(Kind::HiddenArea), encodeHiddenArea(hidden));
    for (const SlideExtras::Record& other : extras.otherRecords()) add(other.kind, other.bytes);
    // The version of the kinds written: a slide that holds only a click reads as it did
    // before the later kinds were added.
    const bool laterKinds =
        extras.displayTime() || !extras.links().isEmpty() || extras.marksBackground();
    QByteArray out;
    append(out, Major);
    append(out, laterKinds ? Minor : quint16(0));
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
    QList<SlideExtras::Link> links;
    QList<SlideExtras::Highlight> highlights;
    QList<SlideExtras::HiddenArea> hidden;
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
        } else if (kind == quint16(Kind::DisplayTime)) {
            if (decoded.extras.displayTime()) throw damaged(QStringLiteral("durée en double"));
            checkSize(record, DisplayTimeBytes, "durée");
            const quint32 ms = qFromLittleEndian<quint32>(record.constData());
            decoded.extras.setDisplayTime(int(qBound(quint32(SlideExtras::MinDisplayTime), ms,
                                                     quint32(SlideExtras::MaxDisplayTime))));
        } else if (kind == quint16(Kind::Link)) {
            links.append(readLink(record));
        } else if (kind == quint16(Kind::Highlight)) {
            highlights.append(readHighlight(record));
        } else if (kind == quint16(Kind::HiddenArea)) {
            hidden.append(readHiddenArea(record));
        } else {
            decoded.extras.addOtherRecord({kind, record});
        }
    }
    if (r.remaining() > 0)
        throw damaged(
            QStringLiteral("%1 octets après le dernier enregistrement").arg(r.remaining()));
    decoded.extras.setLinks(links);
    decoded.extras.setHighlights(highlights);
    decoded.extras.setHiddenAreas(hidden);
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
