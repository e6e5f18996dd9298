#include "imaging/ImageFit.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

namespace ImageFit {

QImage onSlide(const QImage& picture, QSize slide, const QColor& colour, Mode mode) {
    QImage result(slide, QImage::Format_RGB32);
    result.fill(colour);
    if (picture.isNull() || slide.isEmpty()) return result;

    QSize size = picture.size();
    if (mode == Mode::Scale && size != slide) {
        const double factor =
            std::min(double(slide.width()) / size.width(), double(slide.height()) / size.height());
        size = QSize(std::max(1, int(std::lround(size.width() * factor))),
                     std::max(1, int(std::lround(size.height() * factor))))
                   .boundedTo(slide);
    }
    // Integer centring: the same picture lands on the same pixels every time, so equal
    // pictures stay equal after the treatment and can share one stored background.
    const QPoint at((slide.width() - size.width()) / 2, (slide.height() - size.height()) / 2);
    QPainter painter(&result);
    if (size == picture.size()) {
        painter.drawImage(at, picture);
    } else {
        painter.drawImage(at,
                          picture.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    }
    return result;
}

}  // namespace ImageFit
