#include "capture/SnapshotTaker.h"

#include "capture/CaptureFrameShape.h"
#include "frame/PeloramaError.h"
#include "frame/Trace.h"
#include "model/CursorKey.h"

Snapshot SnapshotTaker::take(const QRect& area) const {
    Trace trace(area.width(), area.height());
    const QImage pixels = m_screen.grab(area);
    // A slide is exactly the tour's size: a short grab must not become one.
    if (pixels.size() != area.size())
        throw PeloramaError(ErrNo::Internal, QStringLiteral("Pelorama.Capture"),
                            QStringLiteral("L'écran n'a pas pu être lu en entier."));

    Snapshot shot{Picture::bitmap(pixels), std::nullopt};
    const PointerState pointer = m_pointer.read();
    if (pointer.image.isNull() || pointer.overOwnWindow ||
        !CaptureFrameShape::contains(area, pointer.position))
        return shot;
    const QImage image = pointer.image.convertToFormat(QImage::Format_ARGB32);
    shot.cursor = CapturedCursor{CursorKey::of(image, pointer.hotSpot), image, pointer.hotSpot,
                                 pointer.position - area.topLeft()};
    return shot;
}
