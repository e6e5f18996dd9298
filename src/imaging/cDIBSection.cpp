#include "imaging/cDIBSection.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <new>

#include "imaging/ImagingErrors.h"

bool cDIBSection::allocate(qint32 width, qint32 height) {
    ClearUp();
    if (!Picture::fitsLimits(width, height)) return false;
    try {
        m_bits.resize(size_t(bytesPerScanLine(width)) * size_t(height));
    } catch (const std::bad_alloc&) {
        return false;
    }
    m_width = width;
    m_height = height;
    return true;
}

bool cDIBSection::Create(qint32 lWidth, qint32 lHeight) {
    if (!allocate(lWidth, lHeight)) return false;
    std::fill(m_bits.begin(), m_bits.end(), uchar(0));
    return true;
}

void cDIBSection::CreateFromPicture(const Picture& picThis) {
    const QImage& image = picThis.image();
    if (image.format() != QImage::Format_RGB32) {
        if (Create(picThis.width(), picThis.height())) LoadPictureBlt(image, 0, 0, -1, -1);
        return;
    }
    // A capture: its pixels go straight into our rows, with no copy of the whole picture
    // in between.
    if (!allocate(image.width(), image.height())) return;
    const size_t stride = size_t(BytesPerScanLine());
    const size_t pixelBytes = size_t(m_width) * 3;
    for (qint32 y = 0; y < m_height; ++y) {
        uchar* row = m_bits.data() + size_t(m_height - 1 - y) * stride;
        const auto* in = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (qint32 x = 0; x < m_width; ++x) {
            row[3 * x] = uchar(qBlue(in[x]));
            row[3 * x + 1] = uchar(qGreen(in[x]));
            row[3 * x + 2] = uchar(qRed(in[x]));
        }
        std::memset(row + pixelBytes, 0, stride - pixelBytes);
    }
}

void cDIBSection::LoadPictureBlt(const QImage& source, qint32 lSrcLeft, qint32 lSrcTop,
                                 qint32 lSrcWidth, qint32 lSrcHeight) {
    if (isEmpty()) return;
    const qint32 width = std::min(lSrcWidth < 0 ? m_width : lSrcWidth, m_width);
    const qint32 height = std::min(lSrcHeight < 0 ? m_height : lSrcHeight, m_height);
    if (width <= 0 || height <= 0) return;
    // Parts of the region outside the source come out black.
    const QImage region =
        source.copy(lSrcLeft, lSrcTop, width, height).convertToFormat(QImage::Format_BGR888);
    const qint32 stride = BytesPerScanLine();
    for (qint32 y = 0; y < height; ++y) {
        uchar* row = m_bits.data() + size_t(m_height - 1 - y) * size_t(stride);
        std::memcpy(row, region.constScanLine(y), size_t(width) * 3);
    }
}

void cDIBSection::PaintPicture(QPainter& painter, qint32 lDestLeft, qint32 lDestTop,
                               qint32 lDestWidth, qint32 lDestHeight, qint32 lSrcLeft,
                               qint32 lSrcTop) const {
    if (isEmpty()) return;
    const qint32 width = lDestWidth < 0 ? m_width : lDestWidth;
    const qint32 height = lDestHeight < 0 ? m_height : lDestHeight;
    // Our rows are stored bottom-up: seen as an image they are upside down.
    const QImage upsideDown(m_bits.data(), m_width, m_height, BytesPerScanLine(),
                            QImage::Format_BGR888);
    painter.save();
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawImage(QPoint(lDestLeft, lDestTop), upsideDown.mirrored(false, true),
                      QRect(lSrcLeft, lSrcTop, width, height));
    painter.restore();
}

void cDIBSection::PaintPicture(QImage& target, qint32 lDestLeft, qint32 lDestTop, qint32 lDestWidth,
                               qint32 lDestHeight, qint32 lSrcLeft, qint32 lSrcTop) const {
    QPainter painter(&target);
    PaintPicture(painter, lDestLeft, lDestTop, lDestWidth, lDestHeight, lSrcLeft, lSrcTop);
}

std::optional<cDIBSection> cDIBSection::Resample(qint32 lNewHeight, qint32 lNewWidth) const {
    cDIBSection result;
    // Every byte is written by the copy or the resampling, padding included.
    if (!result.allocate(lNewWidth, lNewHeight)) return std::nullopt;
    if (lNewWidth == m_width && lNewHeight == m_height)
        result.m_bits = m_bits;
    else
        resampleInto(result);
    return result;
}

void cDIBSection::resampleInto(cDIBSection& destination) const {
    const qint32 ws = m_width, hs = m_height;
    const qint32 wd = destination.m_width, hd = destination.m_height;
    // Every sample blends a pixel with its right and upper neighbours.
    if (ws < 2 || hs < 2) throw ImagingErrors::subscriptOutOfRange();

    // The scales and positions are single precision on purpose: thumbnails must come out
    // byte for byte as they always have. The blends themselves are double.
    const float xScale = float(double(ws - 1) / double(wd));
    const float yScale = float(double(hs - 1) / double(hd));

    // The horizontal sample of a column is the same on every row.
    struct Sample {
        qint32 index;
        double fraction;
    };
    const auto sampleAt = [](qint32 i, float scale, qint32 sourceLength) {
        const float position = float(double(i) * double(scale));
        const qint32 whole = qint32(position);
        if (whole + 1 >= sourceLength) throw ImagingErrors::subscriptOutOfRange();
        return Sample{whole, double(position - float(whole))};
    };
    std::vector<Sample> columns(size_t(wd), Sample{});
    for (qint32 x = 0; x < wd; ++x) columns[size_t(x)] = sampleAt(x, xScale, ws);

    const size_t sourceStride = size_t(BytesPerScanLine());
    const size_t destinationStride = size_t(destination.BytesPerScanLine());
    for (qint32 y = 0; y < hd; ++y) {
        const Sample row = sampleAt(y, yScale, hs);
        const uchar* lower = m_bits.data() + size_t(row.index) * sourceStride;
        const uchar* upper = lower + sourceStride;
        uchar* out = destination.m_bits.data() + size_t(y) * destinationStride;
        const double fy = row.fraction;
        for (qint32 x = 0; x < wd; ++x) {
            const size_t c = size_t(columns[size_t(x)].index) * 3;
            const double fx = columns[size_t(x)].fraction;
            for (size_t k = 0; k < 3; ++k) {
                // Vertical blends first, each rounded, then the horizontal one.
                const double left = std::nearbyint(lower[c + k] * (1.0 - fy) + upper[c + k] * fy);
                const double right =
                    std::nearbyint(lower[c + 3 + k] * (1.0 - fy) + upper[c + 3 + k] * fy);
                const double v = std::nearbyint(left * (1.0 - fx) + right * fx);
                out[size_t(x) * 3 + k] = uchar(std::clamp(v, 0.0, 255.0));
            }
        }
        std::memset(out + size_t(wd) * 3, 0, destinationStride - size_t(wd) * 3);
    }
}

void cDIBSection::ClearUp() {
    m_bits = {};
    m_width = 0;
    m_height = 0;
}
