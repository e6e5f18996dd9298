#include "model/CaptureRecorder.h"

#include "frame/Proc.h"
#include "imaging/CompressedImage.h"
#include "imaging/ModRgn.h"
#include "imaging/Thumbnail.h"
#include "model/Tour.h"

BkgdImage* CaptureRecorder::storeBackground(const QString& key, const Picture& picture) {
    Proc proc("CaptureRecorder.storeBackground", key);
    BkgdImage* record = m_tour.Bkgds()->Add(key, key);
    if (!record) return nullptr;
    proc.step(10, [&] {
        const CompressedImage full = CompressedImage::fromPicture(picture);
        record->setPictureData(full.data, full.compressedSize, full.originalSize);
    });
    proc.step(20, [&] {
        const CompressedImage thumb = CompressedImage::fromPicture(
            makeThumbnail(picture, m_tour.SizeThumbX(), m_tour.SizeThumbY()));
        record->setThumbData(thumb.data, thumb.compressedSize, thumb.originalSize);
    });
    record->setRefCount(1);
    return record;
}

Slide* CaptureRecorder::RecordCapture(const Picture& snapshot,
                                      const std::optional<CapturedCursor>& cursor) {
    Proc proc("frmMain.RecordCapture");
    const QString key = m_tour.MakeKey();
    storeBackground(key, snapshot);

    std::unique_ptr<Cursor> record;
    if (cursor) {
        if (!m_tour.CursorImages()->Item(cursor->key)) {
            proc.step(50, [&] {
                const CompressedImage icon = CompressedImage::fromPicture(
                    ModRgn::IconToPicture(cursor->image, cursor->hotSpot));
                m_tour.CursorImages()->Add(icon.data, 1, icon.originalSize, icon.compressedSize,
                                           cursor->key, cursor->key);
            });
        } else {
            m_tour.CursorImages()->IncrRefCount(cursor->key);
        }
        record = std::make_unique<Cursor>();
        record->setX(cursor->position.x());
        record->setY(cursor->position.y());
        record->setXHot(cursor->hotSpot.x());
        record->setYHot(cursor->hotSpot.y());
        record->setVisible(true);
        record->setCursorKey(cursor->key);
    }

    Slide* slide = m_tour.slides()->Add(key);
    m_tour.setDirty(true);
    slide->Init();
    slide->CreateFromCapture(key, std::move(record));
    return slide;
}

BkgdImage* CaptureRecorder::AddNewBackground(const Picture& picture) {
    Proc proc("SlideViewer.AddNewBackground");
    return storeBackground(m_tour.MakeKey(), picture);
}

bool CaptureRecorder::PasteBackground(Slide& slide, const Picture& pasted) {
    Proc proc("SlideViewer.PasteBackground");
    if (pasted.width() != m_tour.SizeX() || pasted.height() != m_tour.SizeY()) return false;
    BkgdImage* fresh = AddNewBackground(pasted);
    if (!fresh) return false;
    if (!slide.bkImageRef().isEmpty()) m_tour.Bkgds()->DecrRefCount(slide.bkImageRef());
    slide.setBkImageRef(fresh->key);
    return true;
}
