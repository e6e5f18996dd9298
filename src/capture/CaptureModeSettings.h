#pragma once

#include <QPoint>
#include <QRect>
#include <optional>

// The author's choices for capture mode kept in the program's settings (section
// "Capture"), read each time they are needed, so that a change shows everywhere at once.
class CaptureModeSettings {
  public:
    // Each press of the left button in the frame's hole makes a slide ("AChaqueClic");
    // off unless chosen.
    static bool onEachClick();
    static void setOnEachClick(bool on);

    // New slides come with a step text proposed from what was clicked ("TexteAuto");
    // on unless turned off.
    static bool proposeStepText();
    static void setProposeStepText(bool on);

    // Where the author last left the frame's top-left corner ("PositionCadre"); none
    // before the frame was ever moved.
    static std::optional<QPoint> framePosition();
    static void setFramePosition(QPoint topLeft);

    // The part of the screen last chosen for capture where the frame cannot follow the
    // author ("ZoneCapture", in screen pixels); none before one was ever chosen.
    static std::optional<QRect> capturedRegion();
    static void setCapturedRegion(QRect region);
};
