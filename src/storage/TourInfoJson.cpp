#include "storage/TourInfoJson.h"

#include <QJsonArray>
#include <functional>

#include "imaging/CompressedImage.h"
#include "model/Tour.h"
#include "richtext/RtfReader.h"
#include "storage/FileDamage.h"

namespace {

// The size the picture's header declares, read from its first bytes; only formats whose
// header keeps no size (JPEG) are read and decoded whole, and nothing is told when those
// are unreadable. A header that cannot be read, or contradicts the stored sizes, is
// damage to `part`: opening a tour leaves the pictures' bytes to when they are shown.
QSize decodedSize(const QByteArray& start, const std::function<QByteArray()>& whole,
                  qint32 compressedSize, qint32 originalSize, const QString& part) {
    if (compressedSize == 0 && originalSize == 0) return {};  // no picture
    QSize declared;
    try {
        declared =
            CompressedImage{start, compressedSize, originalSize}.headerFromStart().declaredSize();
    } catch (const PeloramaError& e) {
        throw FileDamage(part, e.description());
    }
    if (declared.isValid()) return declared;
    try {
        return CompressedImage{whole(), compressedSize, originalSize}.toPicture().size();
    } catch (const std::exception&) {
        return {};
    }
}

QJsonObject fontObject(const StdFont& f) {
    return {{"name", f.name},       {"size", f.pointSize()},    {"bold", f.bold},
            {"italic", f.italic},   {"underline", f.underline}, {"strikethrough", f.strikethrough},
            {"charset", f.charset}, {"weight", f.weight}};
}

QJsonValue sizeValue(const QSize& size, bool width) {
    if (!size.isValid()) return QJsonValue::Null;
    return width ? size.width() : size.height();
}

QJsonObject balloonObject(const Balloon& b) {
    return {{"x", b.x()},
            {"y", b.y()},
            {"BalWidth", b.BalWidth()},
            {"BalHeight", b.BalHeight()},
            {"ArrowPos", b.ArrowPos()},
            {"ArrowSize", b.ArrowSize()},
            {"color", b.color()},
            {"visible", b.visible()},
            {"rtfText", b.rtfText()},
            {"text", RtfReader::plainText(b.rtfText())}};
}

QJsonObject noteObject(const Note& n) {
    return {{"x", n.x()},
            {"y", n.y()},
            {"noteWidth", n.noteWidth()},
            {"noteHeight", n.noteHeight()},
            {"color", n.color()},
            {"visible", n.visible()},
            {"rtfText", n.rtfText()},
            {"text", RtfReader::plainText(n.rtfText())}};
}

QJsonValue cursorValue(const Cursor* c) {
    if (!c) return QJsonValue::Null;
    return QJsonObject{{"x", c->x()},
                       {"y", c->y()},
                       {"xHot", c->xHot()},
                       {"yHot", c->yHot()},
                       {"visible", c->visible()},
                       {"cursorKey", c->cursorKey()}};
}

QString buttonName(SlideExtras::Button button) {
    switch (button) {
        case SlideExtras::Button::Left:
            return QStringLiteral("left");
        case SlideExtras::Button::Right:
            return QStringLiteral("right");
        case SlideExtras::Button::Middle:
            return QStringLiteral("middle");
    }
    return QString::number(quint16(button));
}

QJsonArray areaValue(const QRect& r) {
    return {r.x(), r.y(), r.width(), r.height()};
}

QJsonObject linkObject(const SlideExtras::Link& link) {
    using T = SlideExtras::Link::Target;
    QJsonObject o{{"area", areaValue(link.area)}, {"waitForClick", link.waitForClick}};
    switch (link.target) {
        case T::NextSlide:
            o.insert("target", "next");
            break;
        case T::Slide:
            o.insert("target", "slide");
            o.insert("slideKey", link.slideKey);
            break;
        case T::Web:
            o.insert("target", "web");
            o.insert("url", link.url);
            break;
    }
    return o;
}

// What the slide's extras hold beyond its click, each only when present.
void addMarks(QJsonObject& slide, const SlideExtras& extras) {
    if (extras.displayTime()) slide.insert("displayTime", *extras.displayTime());
    QJsonArray links, highlights, hidden;
    for (const SlideExtras::Link& link : extras.links()) links.append(linkObject(link));
    for (const SlideExtras::Highlight& h : extras.highlights())
        highlights.append(QJsonObject{{"area", areaValue(h.area)},
                                      {"color", h.color},
                                      {"thickness", h.thickness},
                                      {"dimOutside", h.dimOutside}});
    for (const SlideExtras::HiddenArea& a : extras.hiddenAreas())
        hidden.append(QJsonObject{{"area", areaValue(a.area)}, {"blockSize", a.blockSize}});
    if (!links.isEmpty()) slide.insert("links", links);
    if (!highlights.isEmpty()) slide.insert("highlights", highlights);
    if (!hidden.isEmpty()) slide.insert("hiddenAreas", hidden);
}

QJsonObject slideObject(const Slide& s) {
    QJsonObject slide{{"key", s.key()},
                      {"bkImageRef", s.bkImageRef()},
                      {"reserved", s.reserved()},
                      {"hasCursor", s.hasCursor()},
                      {"bkColor", s.bkColor()},
                      {"Masked", s.Masked()},
                      {"balloon", balloonObject(*s.myBalloon())},
                      {"note", noteObject(*s.myNote())},
                      {"cursor", cursorValue(s.myCursor())}};
    if (const auto& click = s.extras().click())
        slide.insert("click", QJsonObject{{"x", click->at.x()},
                                          {"y", click->at.y()},
                                          {"button", buttonName(click->button)}});
    addMarks(slide, s.extras());
    return slide;
}

}  // namespace

QJsonObject TourInfoJson::describe(const Tour& tour) {
    QJsonArray backgrounds;
    int position = 0;
    for (const auto& entry : *tour.Bkgds()) {
        const BkgdImage& image = *entry.value;
        const QString part = QStringLiteral("image %1 illisible").arg(++position);
        const QSize size = decodedSize(
            image.pictureStart(CompressedImage::HeaderStartBytes),
            [&] { return image.pictureData(); }, image.CompressedSize(), image.OriginalSize(),
            part);
        const QSize thumb = decodedSize(
            image.thumbStart(CompressedImage::HeaderStartBytes), [&] { return image.thumbData(); },
            image.ThumbCompressedSize(), image.ThumbOriginalSize(), part);
        backgrounds.append(QJsonObject{{"key", image.key()},
                                       {"refCount", image.refCount()},
                                       {"CompressedSize", image.CompressedSize()},
                                       {"OriginalSize", image.OriginalSize()},
                                       {"ThumbCompressedSize", image.ThumbCompressedSize()},
                                       {"ThumbOriginalSize", image.ThumbOriginalSize()},
                                       {"width", sizeValue(size, true)},
                                       {"height", sizeValue(size, false)},
                                       {"thumbWidth", sizeValue(thumb, true)},
                                       {"thumbHeight", sizeValue(thumb, false)}});
    }
    QJsonArray cursors;
    for (const auto& entry : *tour.CursorImages()) {
        const cursorImage& image = *entry.value;
        const QSize size = decodedSize(
            image.pictureData(), [&] { return image.pictureData(); }, image.CompressedSize(),
            image.OriginalSize(), QStringLiteral("curseur illisible"));
        cursors.append(QJsonObject{{"key", image.key()},
                                   {"refCount", image.refCount()},
                                   {"CompressedSize", image.CompressedSize()},
                                   {"OriginalSize", image.OriginalSize()},
                                   {"width", sizeValue(size, true)},
                                   {"height", sizeValue(size, false)}});
    }
    QJsonArray slides;
    for (const auto& entry : *tour.slides()) slides.append(slideObject(*entry.value));
    return {{"major", tour.Major()},
            {"minor", tour.Minor()},
            {"myName", tour.myName()},
            {"description", tour.description()},
            {"SizeX", tour.SizeX()},
            {"SizeY", tour.SizeY()},
            {"SizeThumbX", tour.SizeThumbX()},
            {"SizeThumbY", tour.SizeThumbY()},
            {"bkColor", tour.bkColor()},
            {"BalloonColor", tour.BalloonColor()},
            {"NoteColor", tour.NoteColor()},
            {"defFont", fontObject(tour.defFont())},
            {"bkgImgs", backgrounds},
            {"curImgs", cursors},
            {"slides", slides}};
}
