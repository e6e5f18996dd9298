#pragma once

#include <memory>

#include "export/SlideAnnotationRenderer.h"

class BalloonCtrl;
class NoteCtrl;
class QWidget;
class SlideRectangle;
class SlideSurface;

// Draws notes and balloons for the export with the very controls the slide viewer
// shows, on a slide surface that is never put on screen: the exported pixels are those
// the viewer shows during playback (execution mode, cursor hidden), and the export needs
// no visible window.
class OffscreenAnnotationRenderer final : public SlideAnnotationRenderer {
  public:
    OffscreenAnnotationRenderer();
    ~OffscreenAnnotationRenderer() override;

    QImage renderNote(const Slide& s, const QImage& background) override;
    QImage renderBalloon(const Slide& s, const QImage& background) override;

  private:
    QImage grab(SlideRectangle* control, const QImage& background);

    std::unique_ptr<QWidget> m_host;  // stands where the viewer stands around its surface
    SlideSurface* m_surface;
    NoteCtrl* m_note;
    BalloonCtrl* m_balloon;
};
