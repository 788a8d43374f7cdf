#pragma once
#include <QImage>
#include <QPoint>
#include <QRgb>
#include <QString>
#include <QVector>
#include <cstdint>
#include <vector>

// A bitmap held column by column, so that rotating it samples memory without any
// per-pixel drawing call. Only 8-bit palette and 24-bit pictures are accepted.
class TImageArray {
public:
    enum class PixelFormat { Indexed8, Bgr24 };

    // Takes the picture's size, pixels, background colour (the bottom-left pixel) and, for
    // 8-bit pictures, palette. 8-bit means QImage::Format_Indexed8, 24-bit Format_RGB888 or
    // Format_BGR888; anything else throws std::invalid_argument and loads nothing.
    void LoadFromBitmap(const QImage& bitmap);

    // Resizes target and draws the picture into it rotated by angle (radians), scaled by
    // scale and mirrored left to right if asked; returns where centre lands in target.
    QPoint RenderRotated(QImage& target, QPoint centre, bool mirrored, float scale,
                         float angle) const;

    int width() const { return width_; }
    int height() const { return height_; }
    PixelFormat format() const { return format_; }
    // As a colour, whatever the format.
    QRgb backgroundColor() const;
    // The colour of a source pixel.
    QRgb pixel(int column, int row) const;

private:
    int bytesPerPixel() const { return format_ == PixelFormat::Indexed8 ? 1 : 3; }
    const std::uint8_t* at(int column, int row) const {
        return columns_.data() + (size_t(column) * height_ + size_t(row)) * size_t(bytesPerPixel());
    }

    std::uint16_t width_ = 0;
    std::uint16_t height_ = 6;
    PixelFormat format_ = PixelFormat::Bgr24;
    std::vector<std::uint8_t> columns_; // column after column; 24-bit pixels as blue, green, red
    std::uint8_t background_[3] = {0, 0, 0};
    QVector<QRgb> palette_;
};

// Reads a BMP file keeping its pixel format: 8-bit stays Format_Indexed8, 24-bit becomes
// Format_BGR888; other depths keep whatever Qt reads. Null when unreadable.
QImage loadBitmap(const QString& path);
