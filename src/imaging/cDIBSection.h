#pragma once

#include <QImage>
#include <QPainter>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "imaging/Picture.h"

// An off-screen 24-bit bitmap laid out like a Windows DIB: 3 bytes a pixel in the order
// blue, green, red, rows padded to a multiple of 4 bytes and stored bottom-up (row 0 in
// memory is the bottom row of the image). The thumbnails are made from it by bilinear
// resampling, whose results depend on that layout, so it is kept as is.
class cDIBSection {
  public:
    cDIBSection() = default;
    cDIBSection(cDIBSection&&) noexcept = default;
    cDIBSection& operator=(cDIBSection&&) noexcept = default;
    cDIBSection(const cDIBSection&) = delete;
    cDIBSection& operator=(const cDIBSection&) = delete;

    // A black bitmap of the given size, after freeing any earlier one. False (and empty)
    // when the size is not positive or beyond what a picture may hold.
    bool Create(qint32 lWidth, qint32 lHeight);

    // Replaces the bitmap by a copy of the picture at its own size; leaves the object
    // empty when there is no picture.
    void CreateFromPicture(const Picture& picThis);

    // Copies a region of the source, from (lSrcLeft, lSrcTop), into this bitmap at (0, 0).
    // A negative width or height stands for this bitmap's own.
    void LoadPictureBlt(const QImage& source, qint32 lSrcLeft = 0, qint32 lSrcTop = 0,
                        qint32 lSrcWidth = -1, qint32 lSrcHeight = -1);

    // Copies the bitmap, unscaled, from (lSrcLeft, lSrcTop) to (lDestLeft, lDestTop),
    // replacing what was there. A negative width or height stands for this bitmap's own.
    void PaintPicture(QPainter& painter, qint32 lDestLeft = 0, qint32 lDestTop = 0,
                      qint32 lDestWidth = -1, qint32 lDestHeight = -1, qint32 lSrcLeft = 0,
                      qint32 lSrcTop = 0) const;
    void PaintPicture(QImage& target, qint32 lDestLeft = 0, qint32 lDestTop = 0,
                      qint32 lDestWidth = -1, qint32 lDestHeight = -1, qint32 lSrcLeft = 0,
                      qint32 lSrcTop = 0) const;

    // A new bitmap lNewWidth wide and lNewHeight high (height first) holding this one scaled
    // bilinearly; an exact copy when the size is the same. No object when that size cannot
    // be created. Throws PeloramaError (subscript out of range) when this bitmap is empty or
    // only 1 pixel wide or high, since the interpolation reads each sample's right and
    // upper neighbours.
    std::optional<cDIBSection> Resample(qint32 lNewHeight, qint32 lNewWidth) const;

    // Frees the bitmap; the object is empty afterwards.
    void ClearUp();

    bool isEmpty() const { return m_bits.empty(); }
    qint32 Width() const { return m_width; }
    qint32 Height() const { return m_height; }
    qint32 BytesPerScanLine() const { return bytesPerScanLine(m_width); }
    // The first byte of the bottom row; null when empty. Row r starts r * BytesPerScanLine
    // bytes further.
    uchar* DIBSectionBitsPtr() { return m_bits.empty() ? nullptr : m_bits.data(); }
    const uchar* DIBSectionBitsPtr() const { return m_bits.empty() ? nullptr : m_bits.data(); }

    static qint32 bytesPerScanLine(qint32 width) { return (width * 3 + 3) & ~3; }

  private:
    // Makes bytes without setting them, so that a large bitmap is written once, not
    // cleared first: every caller writes them all.
    template <typename T>
    struct UnsetAllocator : std::allocator<T> {
        template <typename U>
        struct rebind {
            using other = UnsetAllocator<U>;
        };
        template <typename U>
        void construct(U* p) noexcept {
            ::new (static_cast<void*>(p)) U;
        }
        template <typename U, typename... Args>
        void construct(U* p, Args&&... args) {
            ::new (static_cast<void*>(p)) U(std::forward<Args>(args)...);
        }
    };

    // Room for a bitmap of the size, its bytes not set; false (and empty) as Create.
    bool allocate(qint32 width, qint32 height);
    void resampleInto(cDIBSection& destination) const;

    qint32 m_width = 0;
    qint32 m_height = 0;
    std::vector<uchar, UnsetAllocator<uchar>> m_bits;
};
