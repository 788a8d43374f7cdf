/*
 * Stores an 8-bit or 24-bit picture column by column and renders rotated, scaled and optionally
 * mirrored copies of it by nearest-pixel sampling. LoadFromBitmap fixes the size, format, pixel
 * bytes, palette and background colour, which is taken from the bottom-left pixel; RenderRotated
 * and pixel read what it stored. Samples that fall outside the picture take the background colour,
 * so callers can treat that colour as transparent.
 */
#include "app/TImageArray.h"

#include <QFile>
#include <cmath>
#include <stdexcept>

namespace {
// Round to nearest, halves to even (the default floating-point rounding mode).
int roundEven(double v) {
    return int(std::nearbyint(v));
}
} // namespace

void TImageArray::LoadFromBitmap(const QImage& bitmap) {
    PixelFormat format;
    switch (bitmap.format()) {
    case QImage::Format_Indexed8:
        format = PixelFormat::Indexed8;
        break;
    case QImage::Format_RGB888:
    case QImage::Format_BGR888:
        format = PixelFormat::Bgr24;
        break;
    default:
        throw std::invalid_argument("only 8 bit and 24 bit bitmaps are allowed");
    }
    // Checked before any member changes, so a rejected picture leaves the earlier one loaded; both
    // sides must fit uint16_t.
    if (bitmap.width() > 65535 || bitmap.height() > 65535)
        throw std::invalid_argument("bitmap too large");

    format_ = format;
    width_ = std::uint16_t(bitmap.width());
    height_ = std::uint16_t(bitmap.height());
    const int bpp = bytesPerPixel();
    columns_.assign(size_t(width_) * height_ * size_t(bpp), 0);
    const bool rgbOrder = bitmap.format() == QImage::Format_RGB888;
    for (int row = 0; row < height_; ++row) {
        const uchar* line = bitmap.constScanLine(row);
        for (int column = 0; column < width_; ++column) {
            std::uint8_t* dst =
                columns_.data() + (size_t(column) * height_ + size_t(row)) * size_t(bpp);
            const uchar* src = line + column * bpp;
            if (bpp == 1) {
                dst[0] = src[0];
            } else if (rgbOrder) {
                // RGB888 bytes are swapped, so storage is always blue, green, red.
                dst[0] = src[2];
                dst[1] = src[1];
                dst[2] = src[0];
            } else {
                dst[0] = src[0];
                dst[1] = src[1];
                dst[2] = src[2];
            }
        }
    }
    palette_ = format == PixelFormat::Indexed8 ? bitmap.colorTable() : QVector<QRgb>();
    background_[0] = background_[1] = background_[2] = 0;
    if (width_ > 0 && height_ > 0) {
        // Row height - 1 is the bottom scanline, so this is the bottom-left pixel; an empty
        // picture keeps black.
        const std::uint8_t* b = at(0, height_ - 1);
        for (int k = 0; k < bpp; ++k)
            background_[k] = b[k];
    }
}

QRgb TImageArray::backgroundColor() const {
    if (format_ == PixelFormat::Indexed8)
        return background_[0] < palette_.size() ? palette_[background_[0]] : qRgb(0, 0, 0);
    return qRgb(background_[2], background_[1], background_[0]);
}

QRgb TImageArray::pixel(int column, int row) const {
    const std::uint8_t* p = at(column, row);
    if (format_ == PixelFormat::Indexed8)
        return p[0] < palette_.size() ? palette_[p[0]] : qRgb(0, 0, 0);
    return qRgb(p[2], p[1], p[0]);
}

QPoint TImageArray::RenderRotated(QImage& target, QPoint centre, bool mirrored, float scale,
                                  float angle) const {
    const double s = scale;
    const double c = std::cos(double(angle));
    const double n = std::sin(double(angle));
    const int w = width_, h = height_;
    // Bounding box of the turned picture: with w 40, h 20, scale 1 and angle pi/2, wt is 20 and ht
    // is 40.
    const int wt = std::abs(roundEven(s * w * c)) + std::abs(roundEven(s * h * n));
    const int ht = std::abs(roundEven(s * w * n)) + std::abs(roundEven(s * h * c));

    const bool indexed = format_ == PixelFormat::Indexed8;
    // Reallocated only on a size or format change, so a target reused every tick keeps its buffer.
    if (target.width() != wt || target.height() != ht ||
        target.format() != (indexed ? QImage::Format_Indexed8 : QImage::Format_BGR888))
        target = QImage(wt, ht, indexed ? QImage::Format_Indexed8 : QImage::Format_BGR888);
    if (indexed)
        target.setColorTable(palette_);
    const int bpp = bytesPerPixel();

    auto put = [&](uchar* dst, int column, int row) {
        if (mirrored)
            column = w - column - 1;
        const std::uint8_t* src =
            column < 0 || column >= w || row < 0 || row >= h ? background_ : at(column, row);
        for (int k = 0; k < bpp; ++k)
            dst[k] = src[k];
    };

    if (angle != 0.0f) {
        for (int j = 0; j < ht; ++j) {
            uchar* line = target.scanLine(j);
            // u and v are doubled coordinates measured from the target's centre, odd for an even
            // size, so the centre falls between pixels. The inverse rotation, divided by the
            // scale, is mapped back to a source index by (size + x - 1) / 2.
            const int v = 2 * j - ht + 1;
            for (int i = 0; i < wt; ++i) {
                const int u = 2 * i - (wt - 1);
                // Integer division truncates toward zero, as the sampling rule wants.
                const int column = (w + roundEven((c * u - n * v) / s) - 1) / 2;
                const int row = (h + roundEven((n * u + c * v) / s) - 1) / 2;
                put(line + i * bpp, column, row);
            }
        }
    } else {
        for (int j = 0; j < ht; ++j) {
            uchar* line = target.scanLine(j);
            // Without rotation, each target pixel takes the source pixel at i / s, j / s,
            // truncated.
            const int row = int(j / s);
            for (int i = 0; i < wt; ++i)
                put(line + i * bpp, int(i / s), row);
        }
    }

    // The offset from the picture's centre, turned and scaled like the picture.
    double dx = centre.x() - w / 2, dy = centre.y() - h / 2;
    if (mirrored)
        dx = -dx;
    // For the default centre (w / 2, h / 2) the offset is zero and the result is the target's
    // middle, (wt / 2, ht / 2).
    return QPoint(wt / 2 + roundEven(s * (c * dx + n * dy)),
                  ht / 2 + roundEven(s * (c * dy - n * dx)));
}

QImage loadBitmap(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QImage();
    const QByteArray bytes = file.readAll();
    QImage image = QImage::fromData(bytes, "BMP");
    if (image.isNull())
        return image;
    // The bit count of the BITMAPINFOHEADER (offset 28) says what the file holds.
    if (bytes.size() >= 30) {
        const int bitCount = uchar(bytes[28]) | (uchar(bytes[29]) << 8);
        // Converted so that a 24-bit file reaches LoadFromBitmap in a format it accepts, whatever
        // format Qt chose on reading; files shorter than 30 bytes skip the check.
        if (bitCount == 24)
            image = image.convertToFormat(QImage::Format_BGR888);
    }
    return image;
}
