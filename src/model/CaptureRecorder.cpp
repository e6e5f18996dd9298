#include "model/CaptureRecorder.h"

#include "frame/Trace.h"
#include "imaging/CompressedImage.h"
#include "imaging/ModRgn.h"
#include "imaging/Thumbnail.h"
#include "model/ReplaceBackgroundCommand.h"
#include "model/Tour.h"

std::shared_ptr<BkgdImage> CaptureRecorder::makeBackground(const QString& key,
                                                           const Picture& picture) const {
    Trace trace(key);
    const CompressedImage full = CompressedImage::fromPicture(picture);
    const CompressedImage thumb = CompressedImage::fromPicture(
        makeThumbnail(picture, m_tour.SizeThumbX(), m_tour.SizeThumbY()));
    return std::make_shared<BkgdImage>(key, full, thumb);
}

std::unique_ptr<InsertSlideCommand> CaptureRecorder::captureCommand(
    const Picture& snapshot, const std::optional<CapturedCursor>& cursor,
    const CaptureDetails& details) {
    Trace trace;
    const QString key = m_tour.MakeKey();
    SlideImages::Held incoming;
    // A screen already captured or shown shares that background: nothing to compress.
    PictureTwins& twins = m_tour.pictureTwins();
    const quint64 hash = PictureTwins::hashOf(snapshot.image());
    const std::optional<QString> twin = twins.twinOf(*m_tour.Bkgds(), snapshot.image(), hash);
    if (!twin) {
        incoming.background = BkgdImages::Released{makeBackground(key, snapshot), 0};
        twins.remember(key, hash);
    }

    std::unique_ptr<Cursor> record;
    if (cursor) {
        if (!m_tour.CursorImages()->contains(cursor->key)) {
            const CompressedImage icon =
                CompressedImage::fromPicture(ModRgn::IconToPicture(cursor->image, cursor->hotSpot));
            auto image = std::make_shared<cursorImage>(cursor->key, icon);
            incoming.cursor = CursorImages::Released{image, 0};
        }
        record = std::make_unique<Cursor>(Cursor::State{cursor->key, cursor->position.x(),
                                                        cursor->position.y(), cursor->hotSpot.x(),
                                                        cursor->hotSpot.y(), true});
    }

    auto slide = std::make_shared<Slide>(&m_tour, key, m_tour.slideDefaults(), twin.value_or(key),
                                         std::move(record));
    if (details.balloon) slide->setMyBalloon(std::make_unique<Balloon>(*details.balloon));
    if (details.click) {
        SlideExtras extras;
        extras.setClick(SlideExtras::Click{*details.click, SlideExtras::Button::Left});
        slide->setExtras(extras);
    }
    return std::make_unique<InsertSlideCommand>(m_tour, QStringLiteral("la capture"),
                                                std::move(slide), QString(), incoming);
}

Slide* CaptureRecorder::RecordCapture(const Picture& snapshot,
                                      const std::optional<CapturedCursor>& cursor) {
    auto command = captureCommand(snapshot, cursor);
    Slide* slide = command->slide().get();
    m_tour.run(std::move(command));
    return slide;
}

std::unique_ptr<TourCommand> CaptureRecorder::pasteCommand(const Slide& slide,
                                                           const Picture& pasted) {
    Trace trace;
    if (pasted.width() != m_tour.SizeX() || pasted.height() != m_tour.SizeY()) return nullptr;
    const QString key = m_tour.MakeKey();
    return std::make_unique<ReplaceBackgroundCommand>(
        m_tour, QStringLiteral("le collage de l'arrière-plan"), slide.key(), key,
        BkgdImages::Released{makeBackground(key, pasted), 0});
}

bool CaptureRecorder::PasteBackground(Slide& slide, const Picture& pasted) {
    auto command = pasteCommand(slide, pasted);
    if (!command) return false;
    m_tour.run(std::move(command));
    return true;
}
