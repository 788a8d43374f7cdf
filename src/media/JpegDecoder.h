#pragma once
#include <QByteArray>
#include <QImage>
#include <QString>

namespace media {

// Decodes a JPEG held in memory through libjpeg: baseline or progressive, colour, grey
// or CMYK (Adobe's inverted CMYK included), turned as its Exif orientation says. A damaged or
// truncated file gives a null image and, when asked, the reason in *error; it never ends the
// program.
QImage decodeJpeg(const QByteArray& data, QString* error = nullptr);

} // namespace media
