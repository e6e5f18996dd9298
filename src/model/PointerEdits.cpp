#include "model/PointerEdits.h"

#include "frame/Trace.h"
#include "imaging/CompressedImage.h"
#include "imaging/ModRgn.h"
#include "model/CursorKey.h"
#include "model/ReplaceCursorCommand.h"
#include "model/Tour.h"

namespace PointerEdits {

std::unique_ptr<TourCommand> setPointer(Tour& tour, const QString& key, const QImage& image,
                                        QPoint hotSpot, QPoint at) {
    Trace trace(key, at.x(), at.y());
    const QString imageKey = CursorKey::of(image, hotSpot);
    std::optional<CursorImages::Released> incoming;
    if (!tour.CursorImages()->contains(imageKey)) {
        const CompressedImage icon =
            CompressedImage::fromPicture(ModRgn::IconToPicture(image, hotSpot));
        auto stored = std::make_shared<cursorImage>(imageKey, icon);
        incoming = CursorImages::Released{stored, 0};
    }
    const Cursor::State state{imageKey, at.x(), at.y(), hotSpot.x(), hotSpot.y(), true};
    return std::make_unique<ReplaceCursorCommand>(tour, QStringLiteral("l'ajout d'un pointeur"),
                                                  key, state, std::move(incoming));
}

std::unique_ptr<TourCommand> addStandardPointer(Tour& tour, const QString& key,
                                                StandardPointers::Kind kind, QPoint at) {
    return setPointer(tour, key, StandardPointers::image(kind), StandardPointers::hotSpot(kind),
                      at);
}

}  // namespace PointerEdits
