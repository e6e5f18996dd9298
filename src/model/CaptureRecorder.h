#pragma once

#include <QImage>
#include <QPoint>
#include <QString>
#include <optional>

#include "imaging/Picture.h"

class BkgdImage;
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

// Turns pictures into stored images of a tour: a capture becomes a new last slide, a
// pasted picture becomes the current slide's new background. Only the document is
// touched here; the windows show the result.
class CaptureRecorder {
  public:
    explicit CaptureRecorder(Tour& tour) : m_tour(tour) {}

    // Stores the capture and its thumbnail under a new key, stores or shares the cursor
    // image, appends the slide (same key) and marks the tour modified.
    Slide* RecordCapture(const Picture& snapshot, const std::optional<CapturedCursor>& cursor);

    // A new background record holding the picture and its thumbnail, with a count of 1.
    BkgdImage* AddNewBackground(const Picture& picture);

    // Makes `slide` show `pasted` as its background, releasing its previous one. A picture
    // of another size than the tour is refused; returns whether it was taken.
    bool PasteBackground(Slide& slide, const Picture& pasted);

  private:
    BkgdImage* storeBackground(const QString& key, const Picture& picture);

    Tour& m_tour;
};
