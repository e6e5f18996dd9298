#include "export/GuideStep.h"

#include <QPainter>

#include "export/SlideAnnotationRenderer.h"
#include "export/SlideImageWriter.h"
#include "export/SlidesScript.h"
#include "model/Tour.h"
#include "richtext/RtfReader.h"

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
    QImage slide =
        SlideImageWriter::markedBackground(tour, s).convertToFormat(QImage::Format_RGB32);
    const QImage cursorImage = SlideImageWriter::shownCursorImage(tour, s);
    if (!cursorImage.isNull()) {
        const Cursor& cursor = *s.myCursor();
        QPainter(&slide).drawImage(cursor.x() - cursor.xHot(), cursor.y() - cursor.yHot(),
                                   cursorImage);
    }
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
