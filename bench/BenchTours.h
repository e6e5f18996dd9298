#pragma once

#include <QImage>
#include <QPainter>
#include <QString>

#include "model/TourBuilder.h"

// What the benchmarks' tours of 1280×800 captures share: the pointer they capture and the
// note and balloon an author puts on a slide.
namespace BenchTours {

// A plain black arrow of 16×24, its hot spot at the corner.
inline QImage arrow() {
    QImage image(16, 24, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter(&image).fillRect(0, 0, 10, 18, Qt::black);
    return image;
}

// A note in the upper right and a balloon in the middle, both shown.
inline void annotate(TourBuilder& build, Slide* s, const QString& noteText,
                     const QString& balloonText) {
    TourBuilder::NoteDraft note = build.note(s);
    note.setRtfText(noteText);
    note.setX(900);
    note.setY(40);
    note.setNoteWidth(220);
    note.setNoteHeight(160);
    note.setVisible(true);
    TourBuilder::BalloonDraft balloon = build.balloon(s);
    balloon.setRtfText(balloonText);
    balloon.setX(500);
    balloon.setY(300);
    balloon.setBalWidth(260);
    balloon.setBalHeight(140);
    balloon.setVisible(true);
}

}  // namespace BenchTours
