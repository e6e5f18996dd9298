#pragma once

#include <QImage>
#include <QPoint>

#include "export/PlaybackTimeline.h"

class QPainter;
class SlideAnnotationRenderer;
class Tour;

// Draws the frames of a linear output (video, animated picture) as the editor's playback
// shows them: the slide's background with its hidden areas and highlights, the cursor, the
// click ring, and the note or the balloon drawn by the viewer's own controls above them.
// Keeps what one slide needs, so a tour of any length takes the memory of one slide.
// Runs on the thread that owns the tour and the controls.
class PlaybackFrameRenderer {
  public:
    static constexpr int ClickRingRadius = 16;

    PlaybackFrameRenderer(const Tour& tour, const PlaybackTimeline& timeline,
                          SlideAnnotationRenderer& renderer);

    // The frame at the tour's size (RGB32). Throws PeloramaError on a picture that
    // cannot be read.
    QImage render(const PlaybackMoment& moment);

    // The ring the viewer draws where a click made the slide.
    static void paintClickRing(QPainter& painter, QPoint at);

  private:
    void loadScene(int index);

    const Tour& m_tour;
    const PlaybackTimeline& m_timeline;
    SlideAnnotationRenderer& m_renderer;
    int m_scene = -1;
    QImage m_background;  // with hidden areas and highlights
    QImage m_cursor;
    // The text over the background and the cursor before its glide, as the control draws
    // it; made when first needed.
    QImage m_note;
    QImage m_balloon;
};
