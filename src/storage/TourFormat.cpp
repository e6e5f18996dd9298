#include "storage/TourFormat.h"

#include <cstring>
#include <functional>

#include "frame/GestionErr.h"
#include "frame/PeloramaError.h"
#include "imaging/CompressedImage.h"
#include "imaging/Picture.h"
#include "model/StoredBytes.h"
#include "model/TourBuilder.h"
#include "storage/FileDamage.h"
#include "storage/SlideExtrasStream.h"
#include "storage/StgError.h"
#include "storage/Storage.h"

namespace {

const QString General = QStringLiteral("general");
const QString BkgImgs = QStringLiteral("bkgImgs");
const QString CurImgs = QStringLiteral("curImgs");
const QString SlidesName = QStringLiteral("slides");
const QString Length = QStringLiteral("length");
const QString Data = QStringLiteral("data");

// Which optional fields a version carries.
bool hasFont(qint16 major, qint16 minor) {
    return major >= 0 && minor >= 2;
}
bool hasMasked(qint16 major, qint16 minor) {
    return major >= 0 && minor >= 3;
}

PeloramaError damaged(const QString& what) {
    return PeloramaError(ErrNo::InvalidCall, QStringLiteral("Pelora.Tour"),
                         QStringLiteral("Fichier endommagé : %1").arg(what));
}

// Runs the reading of one part of the tour: whatever goes wrong inside is damage to that
// part, told to the author by its name. A file too new for us stays that error.
// The part's name is made only when it is needed, not for each of a thousand slides.
template <typename PartName, typename Read>
auto inNamedPart(PartName&& part, Read&& read) {
    try {
        return read();
    } catch (const FileDamage& e) {
        throw FileDamage(part(), e.detail().isEmpty() ? e.part() : e.detail());
    } catch (const PeloramaError& e) {
        if (e.number() == ErrNo::NewerFileVersion) throw;
        throw FileDamage(part(), e.description());
    }
}

template <typename Read>
auto inPart(const QString& part, Read&& read) {
    return inNamedPart([&] { return part; }, std::forward<Read>(read));
}

Storage openStorage(const Storage& parent, const QString& name) {
    std::optional<Storage> child = parent.OpenStorage(name);
    if (!child) throw damaged(QStringLiteral("élément « %1 » absent").arg(name.trimmed()));
    return *child;
}

Stream openStream(const Storage& parent, const QString& name) {
    std::optional<Stream> stream = parent.OpenStream(name);
    if (!stream) throw damaged(QStringLiteral("flux « %1 » absent").arg(name));
    return *stream;
}

qint64 remainingIn(const Stream& stream) {
    return qMax<qint64>(0, stream.size() - stream.position());
}

// A text whose count is negative or runs past the end of its stream is damage, not an
// empty or shortened text.
QString readText(Stream& stream) {
    if (remainingIn(stream) < 4) return stream.ReadData<QString>();  // a short record: zeros
    const qint64 start = stream.position();
    const qint32 count = stream.ReadData<qint32>();
    if (count < 0 || qint64(count) * 2 > remainingIn(stream))
        throw damaged(QStringLiteral("texte de %1 caractères pour %2 octets")
                          .arg(count)
                          .arg(remainingIn(stream)));
    stream.SSeek(start);
    return stream.ReadData<QString>();
}

// A picture's length must fit in what is left of its stream.
void checkLength(const Stream& stream, qint32 length) {
    if (length < 0) throw damaged(QStringLiteral("taille d'image négative"));
    if (length > remainingIn(stream))
        throw damaged(QStringLiteral("image tronquée : %1 octets annoncés, %2 présents")
                          .arg(length)
                          .arg(remainingIn(stream)));
}

QByteArray readBytes(Stream& stream, qint32 length) {
    checkLength(stream, length);
    return stream.ReadBuf(length);
}

// Reads what the first bytes of a stored picture (all of them, or only its start) say and
// checks it against the sizes stored with it, without inflating the picture.
void checkPicture(const QByteArray& data, qint32 compressed, qint32 original, const char* what) {
    if (compressed == 0 && original == 0) return;  // no picture
    try {
        (void)CompressedImage{data, compressed, original}.headerFromStart();
    } catch (const PeloramaError& e) {
        throw damaged(QStringLiteral("%1 : %2").arg(QLatin1String(what), e.description()));
    }
}

// ---- keys ----

// The program makes every key from decimal digits: a date and a random draw for slides
// and backgrounds, a hash for cursor images (older files keep a signed number there). An
// export turns keys into file names and script text, so anything else is damage.
constexpr qsizetype MaxKeyLength = 64;

enum class Sign { None, Allowed };

bool isKey(const QString& key, Sign sign) {
    if (key.isEmpty() || key.size() > MaxKeyLength) return false;
    const qsizetype first = sign == Sign::Allowed && key.front() == QLatin1Char('-') ? 1 : 0;
    if (first == key.size()) return false;
    for (qsizetype i = first; i < key.size(); ++i)
        if (key[i] < QLatin1Char('0') || key[i] > QLatin1Char('9')) return false;
    return true;
}

// For the error log: a hostile key may be very long.
QString shown(const QString& key) {
    return key.size() <= MaxKeyLength ? key : key.left(MaxKeyLength) + QStringLiteral("…");
}

void checkKey(const QString& key, const char* what, Sign sign = Sign::None) {
    if (!isKey(key, sign))
        throw damaged(QStringLiteral("%1 invalide : « %2 » (%3 caractères)")
                          .arg(QLatin1String(what), shown(key))
                          .arg(key.size()));
}

// ---- sizes ----

// The slide size bounds every picture the tour makes (backgrounds, exported images); a
// slide larger than the pictures we accept is damage. Thumbnails are a strip's small
// pictures.
constexpr qint16 MaxThumbnailSide = 1024;

void checkSlideSize(qint16 width, qint16 height) {
    if (!Picture::fitsLimits(width, height))
        throw damaged(QStringLiteral("taille de diapositive %1 × %2").arg(width).arg(height));
}

void checkThumbnailSize(qint16 width, qint16 height) {
    if (width < 1 || height < 1 || width > MaxThumbnailSide || height > MaxThumbnailSide)
        throw damaged(QStringLiteral("taille de vignette %1 × %2").arg(width).arg(height));
}

// Balloons, notes and cursors are brought within what the program itself could have
// made, whatever the file says: the editor and the export size windows and images after
// them. A place lies within 16 bits either way; a side within the largest slide side,
// and a balloon or note within as many pixels as the largest slide, so that no single
// one costs more memory than a slide does.
constexpr qint32 MinPlace = -32768;
constexpr qint32 MaxPlace = 32767;

qint32 place(qint32 v) {
    return qBound(MinPlace, v, MaxPlace);
}

QSize boxSize(qint32 width, qint32 height) {
    const qint32 w = qBound<qint32>(0, width, qint32(Picture::MaxSide));
    qint32 h = qBound<qint32>(0, height, qint32(Picture::MaxSide));
    if (w > 0) h = qint32(qMin<qint64>(h, Picture::MaxPixels / w));
    return {w, h};
}

// The arrow sizes the balloon's menu offers go up to Large; a larger arrow cannot be
// drawn on any balloon the program makes.
qint32 arrowSize(qint16 v) {
    return qBound<qint32>(0, v, Balloon::Large);
}

qint16 readRefCount(Stream& stream) {
    const qint16 refCount = stream.ReadData<qint16>();
    if (refCount < 0) throw damaged(QStringLiteral("compte de références %1").arg(refCount));
    return refCount;
}

// ---- writing ----

// Every line break as CR LF, whatever the text held (LF alone, or already CR LF).
QString withCrLf(QString text) {
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    return text;
}

void writeCount(Storage& stg, int count) {
    stg.CreateStream(Length).WriteData(qint32(count));
}

// Picture bytes still in the file a tour was read from, handed to the file being written
// as they are: a save copies them a piece at a time rather than reading them all first.
class StoredSource final : public CompoundTree::StreamSource {
  public:
    explicit StoredSource(StoredRange range) : m_range(std::move(range)) {}
    void read(qint64 pos, char* out, qint64 count) override {
        const QByteArray bytes = m_range.bytes->read(m_range.offset + pos, count);
        std::memcpy(out, bytes.constData(), size_t(count));
    }

  private:
    StoredRange m_range;
};

void writePicture(Stream& s, const StoredRange& inFile, qint32 size,
                  const std::function<QByteArray()>& held) {
    if (inFile.isNull())
        s.WriteBuf(held());
    else
        s.WriteFrom(std::make_shared<StoredSource>(inFile), 0, size);
}

void saveBackground(const BkgdImage& image, Storage& item) {
    Stream s = item.CreateStream(Data);
    s.WriteData(image.key());
    s.WriteData(image.CompressedSize());
    s.WriteData(image.OriginalSize());
    s.WriteData(image.ThumbCompressedSize());
    s.WriteData(image.ThumbOriginalSize());
    s.WriteData(image.refCount());
    writePicture(s, image.pictureInFile(), image.CompressedSize(),
                 [&] { return image.pictureData(); });
    writePicture(s, image.thumbInFile(), image.ThumbCompressedSize(),
                 [&] { return image.thumbData(); });
}

void saveCursorImage(const cursorImage& image, Storage& item) {
    Stream s = item.CreateStream(Data);
    s.WriteData(image.key());
    s.WriteData(image.CompressedSize());
    s.WriteData(image.OriginalSize());
    s.WriteData(image.refCount());
    s.WriteBuf(image.pictureData());
}

void saveBalloon(const Balloon& b, Storage& stg) {
    Stream s = stg.CreateStream(Data);
    s.WriteData(b.x());
    s.WriteData(b.y());
    s.WriteData(b.BalWidth());
    s.WriteData(b.BalHeight());
    s.WriteData(qint16(b.ArrowSize()));
    s.WriteData(b.ArrowPos());
    s.WriteData(b.rtfText());
    s.WriteData(b.color());
    s.WriteData(b.visible());
}

void saveNote(const Note& n, Storage& stg) {
    Stream s = stg.CreateStream(Data);
    s.WriteData(n.x());
    s.WriteData(n.y());
    s.WriteData(n.noteWidth());
    s.WriteData(n.noteHeight());
    s.WriteData(n.rtfText());
    s.WriteData(n.color());
    s.WriteData(n.visible());
}

void saveCursor(const Cursor& c, Storage& stg) {
    Stream s = stg.CreateStream(Data);
    s.WriteData(c.x());
    s.WriteData(c.y());
    s.WriteData(c.xHot());
    s.WriteData(c.yHot());
    s.WriteData(c.visible());
    s.WriteData(c.cursorKey());
}

void saveSlide(const Slide& slide, TourFormat::Version version, Storage& item) {
    Stream s = item.CreateStream(Data);
    s.WriteData(slide.key());
    s.WriteData(slide.bkImageRef());
    s.WriteData(slide.reserved());
    s.WriteData(slide.hasCursor());
    s.WriteData(slide.bkColor());
    if (hasMasked(version.major, version.minor)) s.WriteData(slide.Masked());
    Storage balloon = item.CreateStorage(QStringLiteral("balloon"));
    Storage note = item.CreateStorage(QStringLiteral("note"));
    std::optional<Storage> cursor;
    if (slide.myCursor()) cursor = item.CreateStorage(QStringLiteral("cursor"));
    saveBalloon(*slide.myBalloon(), balloon);
    saveNote(*slide.myNote(), note);
    if (cursor) saveCursor(*slide.myCursor(), *cursor);
    SlideExtrasStream::write(slide.extras(), item);
}

template <typename Collection, typename SaveItem>
void saveCollection(const Collection& items, Storage& stg, SaveItem saveItem) {
    writeCount(stg, items.Count());
    int position = 0;
    for (const auto& entry : items) {
        Storage item = stg.CreateStorage(TourFormat::itemName(++position));
        saveItem(*entry.value, item);
    }
}

// ---- reading ----

// Reads items 1..n of the storage `name`: the count and the storage are the list's part,
// each item its own. A count that is negative or larger than what the storage holds is
// damage, never an empty or shortened list.
template <typename ReadItem, typename Reserve>
void readCollection(const Storage& root, const QString& name, const QString& listPart,
                    const QString& itemPart, ReadItem readItem, Reserve reserve) {
    const auto [stg, count] = inPart(listPart, [&] {
        Storage list = openStorage(root, name);
        Stream length = openStream(list, Length);
        if (length.size() < 4) throw damaged(QStringLiteral("nombre d'éléments absent"));
        const qint32 n = length.ReadData<qint32>();
        const qsizetype held = list.elementCount() - 1;
        if (n < 0 || n > held)
            throw damaged(QStringLiteral("%1 éléments annoncés, %2 présents").arg(n).arg(held));
        return std::pair(list, n);
    });
    reserve(count);
    for (qint32 i = 1; i <= count; ++i)
        inNamedPart([&] { return itemPart.arg(i); },
                    [&] { readItem(openStorage(stg, TourFormat::itemName(i))); });
}

// The picture bytes of a background stay in the file until the picture is needed: the
// stream handle keeps the file open, so a file replaced by renaming still gives the
// pictures it was opened with.
class StreamBytes final : public StoredBytes {
  public:
    explicit StreamBytes(Stream stream) : m_stream(std::move(stream)) {}
    QByteArray read(qint64 offset, qint64 count) const override {
        Stream s = m_stream;  // a position of its own: reads may run on several threads
        s.SSeek(offset);
        QByteArray bytes = s.ReadBuf(qint32(count));
        if (bytes.size() != count)
            throw damaged(QStringLiteral("image tronquée : %1 octets annoncés, %2 présents")
                              .arg(count)
                              .arg(bytes.size()));
        return bytes;
    }

  private:
    Stream m_stream;
};

// Checks a picture left in the file against its stream's length, then steps over it. Its
// own header is read when the picture is first shown (or described): a damaged one is
// found there, as damage further into its bytes always was, and opening a tour does not
// go through every picture of the file.
StoredRange skipPicture(Stream& s, const std::shared_ptr<const StoredBytes>& bytes,
                        const CompressedImage& sizes) {
    const qint32 length = sizes.compressedSize;
    checkLength(s, length);
    const qint64 offset = s.position();
    s.SSeek(offset + length);
    return StoredRange{bytes, offset};
}

void readBackground(TourBuilder& build, const Storage& item) {
    Stream s = openStream(item, Data);
    const QString key = readText(s);
    checkKey(key, "clé d'image");
    CompressedImage picture;
    CompressedImage thumb;
    picture.compressedSize = s.ReadData<qint32>();
    picture.originalSize = s.ReadData<qint32>();
    thumb.compressedSize = s.ReadData<qint32>();
    thumb.originalSize = s.ReadData<qint32>();
    const qint16 refCount = readRefCount(s);
    const auto bytes = std::make_shared<const StreamBytes>(s);
    const StoredRange pictureAt = skipPicture(s, bytes, picture);
    const StoredRange thumbAt = skipPicture(s, bytes, thumb);
    if (build.tour().Bkgds()->find(key))
        throw damaged(QStringLiteral("image « %1 » en double").arg(key));
    build.addBackground(std::make_shared<BkgdImage>(key, picture, pictureAt, thumb, thumbAt),
                        refCount);
}

void readCursorImage(TourBuilder& build, const Storage& item) {
    Stream s = openStream(item, Data);
    const QString key = readText(s);
    checkKey(key, "clé de curseur", Sign::Allowed);
    CompressedImage picture;
    picture.compressedSize = s.ReadData<qint32>();
    picture.originalSize = s.ReadData<qint32>();
    const qint16 refCount = readRefCount(s);
    picture.data = readBytes(s, picture.compressedSize);
    checkPicture(picture.data, picture.compressedSize, picture.originalSize, "curseur");
    if (build.tour().CursorImages()->Item(key))
        throw damaged(QStringLiteral("curseur « %1 » en double").arg(key));
    build.addCursorImage(key, picture, refCount);
}

Balloon::State readBalloon(const Storage& stg) {
    Stream s = openStream(stg, Data);
    Balloon::State b;
    b.x = place(s.ReadData<qint32>());
    b.y = place(s.ReadData<qint32>());
    const qint32 width = s.ReadData<qint32>();
    const QSize size = boxSize(width, s.ReadData<qint32>());
    b.width = size.width();
    b.height = size.height();
    b.arrowSize = arrowSize(s.ReadData<qint16>());
    b.arrowPos = s.ReadData<qint32>();
    b.rtfText = readText(s);
    b.color = s.ReadData<qint32>();
    b.visible = s.ReadData<bool>();
    return b;
}

Note::State readNote(const Storage& stg) {
    Stream s = openStream(stg, Data);
    Note::State n;
    n.x = place(s.ReadData<qint32>());
    n.y = place(s.ReadData<qint32>());
    const qint32 width = s.ReadData<qint32>();
    const QSize size = boxSize(width, s.ReadData<qint32>());
    n.width = size.width();
    n.height = size.height();
    n.rtfText = readText(s);
    n.color = s.ReadData<qint32>();
    n.visible = s.ReadData<bool>();
    return n;
}

Cursor::State readCursor(const Storage& stg) {
    Stream s = openStream(stg, Data);
    Cursor::State c;
    c.x = place(s.ReadData<qint32>());
    c.y = place(s.ReadData<qint32>());
    c.xHot = place(s.ReadData<qint32>());
    c.yHot = place(s.ReadData<qint32>());
    c.visible = s.ReadData<bool>();
    c.key = readText(s);
    return c;
}

void readSlide(TourBuilder& build, const Storage& item) {
    const Tour& tour = build.tour();
    Stream s = openStream(item, Data);
    const QString key = readText(s);
    checkKey(key, "clé de vue");
    if (tour.slides()->find(key))
        throw damaged(QStringLiteral("clé de vue « %1 » en double").arg(key));
    // The records are read before the slide joins the list, so a damaged slide leaves
    // nothing half-made behind.
    const QString bkImageRef = readText(s);
    if (!bkImageRef.isEmpty()) checkKey(bkImageRef, "référence d'image");  // empty: a colour
    const bool reserved = s.ReadData<bool>();
    const bool hasCursor = s.ReadData<bool>();
    const qint32 bkColor = s.ReadData<qint32>();
    const bool masked = hasMasked(tour.Major(), tour.Minor()) && s.ReadData<bool>();
    const Balloon::State balloon = readBalloon(openStorage(item, QStringLiteral("balloon")));
    const Note::State note = readNote(openStorage(item, QStringLiteral("note")));
    std::optional<Cursor::State> cursor;
    if (std::optional<Storage> cursorStg = item.OpenStorage(QStringLiteral("cursor")))
        cursor = readCursor(*cursorStg);
    // A cursor the slide does not show may lack an image; one it shows needs one.
    if (cursor && (hasCursor || !cursor->key.isEmpty()))
        checkKey(cursor->key, "clé de curseur", Sign::Allowed);
    SlideExtras extras;
    if (std::optional<Stream> stream = item.OpenStream(SlideExtrasStream::Name)) {
        SlideExtrasStream::Decoded decoded = SlideExtrasStream::read(*stream);
        // Data of a later program is no reason to refuse the tour: it is kept for the next
        // save, and the log tells why the slide seems to lack it.
        if (!decoded.newerVersion.isEmpty())
            GestionErr::instance().LogError(
                QStringLiteral("Vue %1 : données « %2 » en version %3, postérieure à celle du "
                               "programme (%4.%5) : ignorées, gardées telles quelles")
                    .arg(key, SlideExtrasStream::Name, decoded.newerVersion)
                    .arg(SlideExtrasStream::Major)
                    .arg(SlideExtrasStream::Minor));
        extras = decoded.extras;
    }

    auto slide = std::make_shared<Slide>(&build.tour(), key);
    TourBuilder::SlideDraft draft = build.slide(slide.get());
    draft.setReserved(reserved);
    draft.setHasCursor(hasCursor);
    draft.setMyBalloon(std::make_unique<Balloon>(balloon));
    draft.setMyNote(std::make_unique<Note>(note));
    if (cursor) draft.setMyCursor(std::make_unique<Cursor>(*cursor));
    draft.setBkImageRef(bkImageRef);
    draft.setBkColor(bkColor);
    draft.setMasked(masked);
    draft.setExtras(extras);
    build.appendSlide(std::move(slide));
}

void readGeneral(TourBuilder& tour, const Storage& root) {
    Stream general = openStream(root, General);
    const qint16 major = general.ReadData<qint16>();
    const qint16 minor = general.ReadData<qint16>();
    if (Tour::ProgramMajor < major || (Tour::ProgramMajor == major && Tour::ProgramMinor < minor))
        throw PeloramaError(ErrNo::NewerFileVersion, QStringLiteral("Pelora.Tour"),
                            QStringLiteral("Fichier non lisible : version postérieure à celle du "
                                           "programme !"));
    tour.setVersion(major, minor);
    tour.setMyName(readText(general));
    // Lines are kept as CR LF in the file (the pages' scripts expect it), as LF in the tour.
    tour.setDescription(readText(general).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    const qint16 sizeX = general.ReadData<qint16>();
    const qint16 sizeY = general.ReadData<qint16>();
    checkSlideSize(sizeX, sizeY);
    tour.setSizeX(sizeX);
    tour.setSizeY(sizeY);
    const qint16 thumbX = general.ReadData<qint16>();
    const qint16 thumbY = general.ReadData<qint16>();
    checkThumbnailSize(thumbX, thumbY);
    tour.setSizeThumbX(thumbX);
    tour.setSizeThumbY(thumbY);
    tour.setBkColor(general.ReadData<qint32>());
    tour.setBalloonColor(general.ReadData<qint32>());
    tour.setNoteColor(general.ReadData<qint32>());
    if (hasFont(major, minor)) {
        if (std::optional<StdFont> font = general.ReadObject()) tour.setDefFont(*font);
    }
}

}  // namespace

QString TourFormat::itemName(int position) {
    return QLatin1Char(' ') + QString::number(position);
}

void TourFormat::SaveTo(const Tour& tour, Storage& root) {
    SaveTo(tour, root, {tour.Major(), tour.Minor()});
}

void TourFormat::SaveTo(const Tour& tour, Storage& root, Version version) {
    Stream general = root.CreateStream(General);
    general.WriteData(version.major);
    general.WriteData(version.minor);
    general.WriteData(tour.myName());
    general.WriteData(withCrLf(tour.description()));
    general.WriteData(tour.SizeX());
    general.WriteData(tour.SizeY());
    general.WriteData(tour.SizeThumbX());
    general.WriteData(tour.SizeThumbY());
    general.WriteData(tour.bkColor());
    general.WriteData(tour.BalloonColor());
    general.WriteData(tour.NoteColor());
    if (hasFont(version.major, version.minor)) general.WriteObject(tour.defFont());

    Storage backgrounds = root.CreateStorage(BkgImgs);
    saveCollection(*tour.Bkgds(), backgrounds, saveBackground);
    Storage cursors = root.CreateStorage(CurImgs);
    saveCollection(*tour.CursorImages(), cursors, saveCursorImage);
    Storage slides = root.CreateStorage(SlidesName);
    saveCollection(*tour.slides(), slides,
                   [&](const Slide& s, Storage& item) { saveSlide(s, version, item); });
}

void TourFormat::ReadFrom(TourBuilder& build, const Storage& root) {
    if (!root.OpenStream(General) && !root.OpenStorage(SlidesName))
        throw PeloramaError(StgError::InvalidHeader, QStringLiteral("Pelora.Tour"),
                            QStringLiteral("ni flux « general » ni stockage « slides »"));
    inPart(QStringLiteral("paramètres du tour illisibles"), [&] { readGeneral(build, root); });
    readCollection(
        root, BkgImgs, QStringLiteral("liste des images illisible"),
        QStringLiteral("image %1 illisible"),
        [&](const Storage& item) { readBackground(build, item); },
        [&](int count) { build.reserveBackgrounds(count); });
    readCollection(
        root, CurImgs, QStringLiteral("liste des curseurs illisible"),
        QStringLiteral("curseur %1 illisible"),
        [&](const Storage& item) { readCursorImage(build, item); }, [](int) {});
    readCollection(
        root, SlidesName, QStringLiteral("liste des diapositives illisible"),
        QStringLiteral("diapositive %1 illisible"),
        [&](const Storage& item) { readSlide(build, item); },
        [&](int count) { build.reserveSlides(count); });
}
