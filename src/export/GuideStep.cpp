#include "export/GuideStep.h"

#include <QPainter>

#include "export/SlideAnnotationRenderer.h"
#include "export/SlideImageWriter.h"
#include "export/SlidesScript.h"
#include "frame/PeloramaError.h"
#include "imaging/CompressedImage.h"
#include "imaging/OleColor.h"
#include "model/Tour.h"
#include "richtext/RtfReader.h"

namespace {

QImage storedPicture(const QByteArray& data, qint32 compressedSize, qint32 originalSize) {
    if (data.isEmpty()) return {};
    return CompressedImage{data, compressedSize, originalSize}.toPicture().image();
}

QImage backgroundOf(const Tour& tour, const Slide& s) {
    QImage picture;
    if (!s.bkImageRef().isEmpty()) {
        const BkgdImage* image = tour.Bkgds()->find(s.bkImageRef());
        if (!image)
            throw PeloramaError(ErrNo::InvalidPicture, QStringLiteral("Pelorama"),
                                QStringLiteral("image de fond « %1 » absente du tour")
                                    .arg(s.bkImageRef().left(40)));
        picture =
            storedPicture(image->pictureData(), image->CompressedSize(), image->OriginalSize());
    }
    return SlideImageWriter::marked(picture, OleColor::toQColor(s.bkColor()),
                                    QSize(tour.SizeX(), tour.SizeY()), s.extras());
}

void drawCursor(const Tour& tour, const Slide& s, QImage& slide) {
    const Cursor* cursor = s.hasCursor() ? s.myCursor() : nullptr;
    if (!cursor || !cursor->visible()) return;
    const cursorImage* image = tour.CursorImages()->Item(cursor->cursorKey());
    if (!image)
        throw PeloramaError(
            ErrNo::InvalidCall, QStringLiteral("Pelorama"),
            QStringLiteral("Image de curseur introuvable : ") + cursor->cursorKey());
    const QImage picture =
        storedPicture(image->pictureData(), image->CompressedSize(), image->OriginalSize());
    QPainter painter(&slide);
    painter.drawImage(cursor->x() - cursor->xHot(), cursor->y() - cursor->yHot(), picture);
}

}  // namespace

std::vector<const Slide*> GuideStep::slidesOf(const Tour& tour) {
    return SlidesScript::exportedSlides(tour);
}

QStringList GuideStep::textsOf(const Slide& s) {
    QStringList texts;
    for (const TextAnnotation* text : {static_cast<const TextAnnotation*>(s.myBalloon()),
                                       static_cast<const TextAnnotation*>(s.myNote())}) {
        if (!text->visible()) continue;
        const QString plain = RtfReader::plainText(text->rtfText()).trimmed();
        if (!plain.isEmpty()) texts << plain;
    }
    return texts;
}

QImage GuideStep::pictureOf(const Tour& tour, const Slide& s, SlideAnnotationRenderer& renderer) {
    QImage slide = backgroundOf(tour, s).convertToFormat(QImage::Format_RGB32);
    drawCursor(tour, s, slide);
    // The note lies above the balloon in the viewer: each is drawn over what is below it.
    const Balloon& balloon = *s.myBalloon();
    if (balloon.visible()) {
        const QImage drawn = renderer.renderBalloon(s, slide);
        QPainter(&slide).drawImage(balloon.x(), balloon.y(), drawn);
    }
    const Note& note = *s.myNote();
    if (note.visible()) {
        const QImage drawn = renderer.renderNote(s, slide);
        QPainter(&slide).drawImage(note.x(), note.y(), drawn);
    }
    return slide;
}
