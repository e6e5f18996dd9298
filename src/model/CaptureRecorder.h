#pragma once

#include <QImage>
#include <QPoint>
#include <QString>
#include <memory>
#include <optional>

#include "imaging/Picture.h"
#include "model/Balloon.h"
#include "model/BkgdImages.h"
#include "model/InsertSlideCommand.h"
#include "model/TourCommand.h"

class Slide;
class Tour;

// The pointer as a capture saw it: its image and hot spot, where its hot spot was
// relative to the captured area, and the key under which equal cursors share one image.
struct CapturedCursor {
    QString key;
    QImage image;
    QPoint hotSpot;
    QPoint position;
};

// What a capture puts on its slide besides the screen and the pointer.
struct CaptureDetails {
    std::optional<QPoint> click;            // the click that made it, in slide pixels
    std::optional<Balloon::State> balloon;  // the step proposed for it, shown
};

// Turns pictures into stored images of a tour: a capture becomes a new last slide, a
// pasted picture becomes a slide's new background. The pictures are compressed here,
// before anything changes; the change itself is a command for the tour's undo stack.
class CaptureRecorder {
  public:
    explicit CaptureRecorder(Tour& tour) : m_tour(tour) {}

    // The command that appends the capture as a slide (same key for the slide and its
    // background), storing or sharing the cursor image.
    std::unique_ptr<InsertSlideCommand> captureCommand(const Picture& snapshot,
                                                       const std::optional<CapturedCursor>& cursor,
                                                       const CaptureDetails& details = {});
    // Runs that command on the tour and returns the new slide.
    Slide* RecordCapture(const Picture& snapshot, const std::optional<CapturedCursor>& cursor);

    // The command that makes a slide show `pasted`; none when the picture is not of the
    // tour's size.
    std::unique_ptr<TourCommand> pasteCommand(const Slide& slide, const Picture& pasted);
    // Runs it; whether the picture was taken.
    bool PasteBackground(Slide& slide, const Picture& pasted);

    // A background image holding the picture and its thumbnail, under key, not stored.
    std::shared_ptr<BkgdImage> makeBackground(const QString& key, const Picture& picture) const;

  private:
    Tour& m_tour;
};
