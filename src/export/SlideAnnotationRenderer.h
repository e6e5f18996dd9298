#pragma once

#include <QImage>

class Slide;

// Draws a slide's note or balloon exactly as the slide viewer shows it during playback,
// over the slide's background and without the cursor. The drawing belongs to the
// editor's controls; the export only asks for the pixels. Called on the interface thread.
class SlideAnnotationRenderer {
  public:
    virtual ~SlideAnnotationRenderer() = default;

    // `background` is the slide at 1:1 (the tour's size). The result covers the note's
    // rectangle (noteWidth × noteHeight at x, y), with the balloon hidden.
    virtual QImage renderNote(const Slide& s, const QImage& background) = 0;
    // The balloon control's rectangle, note hidden: around the outline and the arrow the
    // background shows.
    virtual QImage renderBalloon(const Slide& s, const QImage& background) = 0;
};
