#include "media/JpegDecoder.h"

#include <QTransform>

#include <csetjmp>
#include <cstdio>
#include <cstring>

#include <jpeglib.h>
// jerror.h after jpeglib.h: it needs its types.
#include <jerror.h>

namespace media {
namespace {

// Larger pictures are refused rather than risking an allocation the machine cannot give.
constexpr quint64 kMaxPixels = 100'000'000;

struct ErrorManager {
    jpeg_error_mgr pub; // first member: libjpeg hands us back a pointer to it
    std::jmp_buf jump;
    bool truncated = false;
    char message[JMSG_LENGTH_MAX] = {};
};

// libjpeg's default error exit calls exit(): jump back to the decoder instead.
[[noreturn]] void errorExit(j_common_ptr cinfo) {
    auto* err = reinterpret_cast<ErrorManager*>(cinfo->err);
    (*cinfo->err->format_message)(cinfo, err->message);
    std::longjmp(err->jump, 1);
}

// Warnings are not printed; the one that says the data ended early makes the picture a failure.
void emitMessage(j_common_ptr cinfo, int level) {
    auto* err = reinterpret_cast<ErrorManager*>(cinfo->err);
    if (level < 0) {
        if (cinfo->err->msg_code == JWRN_JPEG_EOF)
            err->truncated = true;
        ++cinfo->err->num_warnings;
    }
}

// Reads tag 0x0112 of the first directory of an Exif TIFF block; 1 when absent or malformed.
int orientationFromTiff(const unsigned char* tiff, size_t size) {
    if (size < 8)
        return 1;
    const bool little = tiff[0] == 'I' && tiff[1] == 'I';
    if (!little && !(tiff[0] == 'M' && tiff[1] == 'M'))
        return 1;
    auto u16 = [&](size_t at) {
        return little ? unsigned(tiff[at] | tiff[at + 1] << 8)
                      : unsigned(tiff[at] << 8 | tiff[at + 1]);
    };
    auto u32 = [&](size_t at) {
        return little ? quint32(u16(at) | u16(at + 2) << 16) : quint32(u16(at) << 16 | u16(at + 2));
    };
    if (u16(2) != 42)
        return 1;
    const size_t ifd = u32(4);
    if (ifd > size - 2)
        return 1;
    const unsigned entries = u16(ifd);
    for (unsigned i = 0; i < entries; ++i) {
        const size_t at = ifd + 2 + size_t(i) * 12;
        if (at + 12 > size)
            return 1;
        if (u16(at) == 0x0112 && u16(at + 2) == 3) { // SHORT
            const unsigned value = u16(at + 8);
            return value >= 1 && value <= 8 ? int(value) : 1;
        }
    }
    return 1;
}

QImage turned(const QImage& image, int degrees) {
    return image.transformed(QTransform().rotate(degrees));
}

// Shows the picture the way the camera was held.
QImage applyOrientation(const QImage& image, int orientation) {
    switch (orientation) {
    case 2:
        return image.mirrored(true, false);
    case 3:
        return image.mirrored(true, true);
    case 4:
        return image.mirrored(false, true);
    case 5:
        return turned(image.mirrored(true, false), 270);
    case 6:
        return turned(image, 90);
    case 7:
        return turned(image.mirrored(true, false), 90);
    case 8:
        return turned(image, 270);
    default:
        return image;
    }
}

// Holds one decompressor. Every libjpeg call happens inside a method that set its own
// jump point and creates no C++ object, so a jump skips no destructor.
class Decompressor {
public:
    Decompressor() {
        cinfo_.err = jpeg_std_error(&err_.pub);
        err_.pub.error_exit = errorExit;
        err_.pub.emit_message = emitMessage;
        jpeg_create_decompress(&cinfo_);
    }
    ~Decompressor() { jpeg_destroy_decompress(&cinfo_); }
    Decompressor(const Decompressor&) = delete;
    Decompressor& operator=(const Decompressor&) = delete;

    bool readHeader(const QByteArray& data) {
        if (setjmp(err_.jump))
            return false;
        jpeg_mem_src(&cinfo_, reinterpret_cast<const unsigned char*>(data.constData()),
                     static_cast<unsigned long>(data.size()));
        jpeg_save_markers(&cinfo_, JPEG_APP0 + 1, 0xFFFF); // Exif, for the orientation
        jpeg_read_header(&cinfo_, TRUE);
        switch (cinfo_.jpeg_color_space) {
        case JCS_GRAYSCALE:
            cinfo_.out_color_space = JCS_GRAYSCALE;
            break;
        case JCS_CMYK:
        case JCS_YCCK:
            cinfo_.out_color_space = JCS_CMYK;
            break;
        default:
            cinfo_.out_color_space = JCS_RGB;
            break;
        }
        return true;
    }

    // A progressive file is read whole here, so its end may already be missing.
    bool startDecompress() {
        if (setjmp(err_.jump))
            return false;
        jpeg_start_decompress(&cinfo_);
        return !err_.truncated;
    }

    // Reads every scan line into the rows of image, which has the output's size and bytes per
    // pixel.
    bool readInto(QImage& image) {
        if (setjmp(err_.jump))
            return false;
        while (cinfo_.output_scanline < cinfo_.output_height) {
            JSAMPROW row = image.scanLine(static_cast<int>(cinfo_.output_scanline));
            jpeg_read_scanlines(&cinfo_, &row, 1);
            if (err_.truncated)
                return false;
        }
        jpeg_finish_decompress(&cinfo_);
        return !err_.truncated;
    }

    const jpeg_decompress_struct& info() const { return cinfo_; }

    // The Exif orientation (1 to 8) cameras and phones write instead of turning the pixels; 1 if
    // none.
    int exifOrientation() const {
        for (jpeg_saved_marker_ptr m = cinfo_.marker_list; m; m = m->next) {
            if (m->marker == JPEG_APP0 + 1 && m->data_length > 6 &&
                std::memcmp(m->data, "Exif\0\0", 6) == 0)
                return orientationFromTiff(m->data + 6, m->data_length - 6);
        }
        return 1;
    }
    QString message() const {
        if (err_.truncated)
            return QStringLiteral("Premature end of JPEG file");
        return QString::fromLocal8Bit(err_.message);
    }

private:
    ErrorManager err_;
    jpeg_decompress_struct cinfo_{};
};

// CMYK rows were read into a 32-bit image, four bytes per pixel; turn them into RGB in place.
// Adobe's files store the inks inverted (0 = full ink).
void cmykToRgb(QImage& image, bool adobeInverted) {
    for (int y = 0; y < image.height(); ++y) {
        uchar* p = image.scanLine(y);
        auto* out = reinterpret_cast<QRgb*>(p);
        for (int x = 0; x < image.width(); ++x) {
            int c = p[4 * x], m = p[4 * x + 1], ye = p[4 * x + 2], k = p[4 * x + 3];
            if (!adobeInverted) {
                c = 255 - c;
                m = 255 - m;
                ye = 255 - ye;
                k = 255 - k;
            }
            // Now every value is "255 - ink": the light left by each ink.
            out[x] = qRgb(c * k / 255, m * k / 255, ye * k / 255);
        }
    }
}

} // namespace

QImage decodeJpeg(const QByteArray& data, QString* error) {
    auto fail = [error](const QString& why) {
        if (error)
            *error = why;
        return QImage();
    };
    if (data.isEmpty())
        return fail(QStringLiteral("Empty JPEG data"));

    Decompressor jpeg;
    if (!jpeg.readHeader(data))
        return fail(jpeg.message());

    // Checked before decompressing starts: a progressive file gets its whole-picture buffers
    // there, sized by whatever the header claims. The output has the stored size (no scaling).
    const auto& info = jpeg.info();
    const quint64 pixels = quint64(info.image_width) * info.image_height;
    if (pixels == 0 || pixels > kMaxPixels || info.image_width > 65535 ||
        info.image_height > 65535)
        return fail(QStringLiteral("JPEG picture too large"));
    if (!jpeg.startDecompress())
        return fail(jpeg.message());

    QImage::Format format;
    switch (info.out_color_space) {
    case JCS_GRAYSCALE:
        format = QImage::Format_Grayscale8;
        break;
    case JCS_CMYK:
        format = QImage::Format_RGB32;
        break;
    default:
        format = QImage::Format_RGB888;
        break;
    }
    QImage image(int(info.output_width), int(info.output_height), format);
    if (image.isNull())
        return fail(QStringLiteral("Not enough memory for the JPEG picture"));
    const int orientation = jpeg.exifOrientation(); // the markers go with the scan's memory
    if (!jpeg.readInto(image))
        return fail(jpeg.message());
    if (info.out_color_space == JCS_CMYK)
        cmykToRgb(image, info.saw_Adobe_marker);
    return applyOrientation(image, orientation);
}

} // namespace media
