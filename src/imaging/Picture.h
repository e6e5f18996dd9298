#pragma once

#include <QImage>
#include <QPoint>
#include <QSize>

// A picture as the program handles it: a bitmap (screen captures, thumbnails, pasted
// backgrounds) or an icon (cursor images, with their hot spot). A default-constructed
// picture is "no picture".
class Picture {
  public:
    enum class Kind { None, Bitmap, Icon };

    // The largest picture we accept: an 8K screen fits, and a damaged or hostile header
    // cannot make us allocate more than 128 MB for its pixels (4 bytes each) nor for its
    // stored bytes.
    static constexpr qint64 MaxPixels = qint64(1) << 25;
    static constexpr qint64 MaxSide = 16384;
    static constexpr qint64 MaxBytes = qint64(128) << 20;

    Picture() = default;

    // Both give "no picture" for a null image.
    static Picture bitmap(const QImage& image);
    static Picture icon(const QImage& image, QPoint hotSpot = {});

    Kind kind() const { return m_kind; }
    bool isNull() const { return m_kind == Kind::None; }
    const QImage& image() const { return m_image; }
    QSize size() const { return m_image.size(); }
    int width() const { return m_image.width(); }
    int height() const { return m_image.height(); }
    // Where the pointer's tip lies inside a cursor image; (0, 0) for bitmaps.
    QPoint hotSpot() const { return m_hotSpot; }

    static bool fitsLimits(qint64 width, qint64 height) {
        return width > 0 && height > 0 && width <= MaxSide && height <= MaxSide &&
               width <= MaxPixels / height;
    }

  private:
    Picture(Kind kind, const QImage& image, QPoint hotSpot)
        : m_kind(kind), m_image(image), m_hotSpot(hotSpot) {}

    Kind m_kind = Kind::None;
    QImage m_image;
    QPoint m_hotSpot;
};
