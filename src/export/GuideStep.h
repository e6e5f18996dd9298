#pragma once

#include <QImage>
#include <QStringList>
#include <vector>

class Slide;
class SlideAnnotationRenderer;
class Tour;

// One step of a printable guide: an unmasked slide as playback shows it at its end, and
// the texts it shows, balloon first.
struct GuideStep {
    int number = 0;  // "Étape 1" is the first unmasked slide
    QImage picture;
    QStringList texts;

    // The slides that become steps, in the tour's order.
    static std::vector<const Slide*> slidesOf(const Tour& tour);
    // The plain texts of the slide's shown balloon, then of its shown note; empty ones are
    // left out.
    static QStringList textsOf(const Slide& s);
    // The slide at 1:1: the background with its hidden areas pixelated and highlights
    // drawn, the cursor where the slide shows one, then the balloon and the note drawn by
    // `renderer`, stacked as the viewer stacks them. Throws PeloramaError on a picture
    // that cannot be read.
    static QImage pictureOf(const Tour& tour, const Slide& s, SlideAnnotationRenderer& renderer);
};
