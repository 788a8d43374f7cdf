/*
 * Decodes a GIF held in memory through giflib and composes its frames onto one canvas the size of
 * the logical screen. readFromMemory feeds giflib from a MemoryReader, and the file is walked
 * record by record. A graphics control extension sets the delay, transparent index and disposal
 * for the next image. Each image is clipped and drawn onto the canvas, a copy of the canvas
 * becomes the frame, and the disposal then prepares the canvas for the following one. GifCloser
 * closes the handle on every return, and fail leaves out empty.
 */
#include "media/GifDecoder.h"

#include <gif_lib.h>

#include <algorithm>
#include <cstring>
#include <memory>

namespace media {
namespace {

// Refuse what would take an unreasonable amount of memory once composed.
constexpr qint64 kMaxScreenPixels = 16'000'000;
// Every frame keeps a copy of the whole screen, so this caps their sum: a 4000 x 4000 screen
// allows 8 frames, as the ninth would reach 144,000,000.
constexpr qint64 kMaxComposedPixels = 128'000'000;

struct MemoryReader {
    const QByteArray* data;
    qsizetype pos = 0;
};

// Copies what is left, up to wanted, and advances pos; at the end of the data it returns fewer
// bytes than asked, and a negative request reads nothing.
int readFromMemory(GifFileType* gif, GifByteType* buffer, int wanted) {
    auto* reader = static_cast<MemoryReader*>(gif->UserData);
    const qsizetype left = reader->data->size() - reader->pos;
    const int n = int(std::min<qsizetype>(left, std::max(wanted, 0)));
    std::memcpy(buffer, reader->data->constData() + reader->pos, size_t(n));
    reader->pos += n;
    return n;
}

struct GifCloser {
    void operator()(GifFileType* gif) const {
        int ignored = 0;
        DGifCloseFile(gif, &ignored);
    }
};

// Without any colour map the indices are shown as greys, which is what a viewer can do best.
QRgb colourOf(const ColorMapObject* map, int index) {
    if (!map)
        return qRgb(index, index, index);
    const GifColorType& c = map->Colors[index];
    return qRgb(c.Red, c.Green, c.Blue);
}

} // namespace

bool decodeGif(const QByteArray& data, GifAnimation& out, QString* error) {
    out = GifAnimation{};
    auto fail = [&](const char* why) {
        out = GifAnimation{};
        if (error)
            *error = QString::fromUtf8(why);
        return false;
    };

    MemoryReader reader{&data};
    int code = 0;
    // DGifOpen reads the header through reader; when it fails, code holds giflib's error.
    std::unique_ptr<GifFileType, GifCloser> gif(DGifOpen(&reader, readFromMemory, &code));
    if (!gif) {
        const char* why = GifErrorString(code);
        return fail(why ? why : "Not a GIF file");
    }
    auto damaged = [&] {
        const char* why = GifErrorString(gif->Error);
        return fail(why ? why : "Damaged GIF file");
    };

    // Read record by record rather than through DGifSlurp, which allocates every frame at the
    // size its header claims before anything can be checked.
    const int width = gif->SWidth;
    const int height = gif->SHeight;
    if (width <= 0 || height <= 0)
        return fail("GIF file without pictures");
    // Multiplied in 64 bits, since 65535 x 65535 would overflow an int.
    if (qint64(width) * height > kMaxScreenPixels)
        return fail("GIF picture too large");

    // Stays transparent wherever no frame paints a pixel.
    QImage canvas(width, height, QImage::Format_ARGB32);
    if (canvas.isNull())
        return fail("Not enough memory for the GIF picture");
    canvas.fill(Qt::transparent);
    out.size = QSize(width, height);

    // A frame without a control block gets these: delay 0, which plays as kDefaultGifDelayMs, and
    // no transparent index.
    const GraphicsControlBlock noControl{DISPOSAL_UNSPECIFIED, false, 0, NO_TRANSPARENT_COLOR};
    GraphicsControlBlock gcb = noControl; // from the extension before the next frame
    bool haveControl = false;
    std::vector<GifByteType> line;

    for (;;) {
        GifRecordType record = UNDEFINED_RECORD_TYPE;
        if (DGifGetRecordType(gif.get(), &record) != GIF_OK)
            return damaged();
        if (record == TERMINATE_RECORD_TYPE)
            break;
        if (record == EXTENSION_RECORD_TYPE) {
            int function = 0;
            GifByteType* block = nullptr;
            if (DGifGetExtension(gif.get(), &function, &block) != GIF_OK)
                return damaged();
            // Only the first control block before a frame counts; a malformed one is ignored.
            if (function == GRAPHICS_EXT_FUNC_CODE && block && !haveControl) {
                haveControl = true;
                if (DGifExtensionToGCB(block[0], block + 1, &gcb) != GIF_OK)
                    gcb = noControl;
            }
            // The remaining sub-blocks must be read so that the next record type is read from the
            // right place.
            while (block)
                if (DGifGetExtensionNext(gif.get(), &block) != GIF_OK)
                    return damaged();
            continue;
        }
        if (record != IMAGE_DESC_RECORD_TYPE)
            return damaged();

        if (DGifGetImageDesc(gif.get()) != GIF_OK)
            return damaged();
        const GifImageDesc desc = gif->Image;
        if (desc.Width <= 0 || desc.Height <= 0)
            return fail("Damaged GIF file");
        // The whole frame is decoded even where it lies off the screen.
        if (qint64(desc.Width) * desc.Height > kMaxScreenPixels ||
            qint64(width) * height * qint64(out.frames.size() + 1) > kMaxComposedPixels)
            return fail("GIF picture too large");

        // Kept before drawing so the canvas can return to it once this frame is stored.
        const QImage previous = gcb.DisposalMode == DISPOSE_PREVIOUS ? canvas.copy() : QImage();

        const ColorMapObject* map = desc.ColorMap ? desc.ColorMap : gif->SColorMap;
        // With no map every index below 256 is drawn, as grey.
        const int colours = map ? map->ColorCount : 256;
        // The part of the frame that lies on the logical screen.
        const int x0 = std::max(desc.Left, 0), y0 = std::max(desc.Top, 0);
        const int x1 = std::min(desc.Left + desc.Width, width);
        const int y1 = std::min(desc.Top + desc.Height, height);

        line.resize(size_t(desc.Width));
        // Interlaced frames store their rows in four passes.
        static constexpr int kPassStart[] = {0, 4, 2, 1}, kPassStep[] = {8, 8, 4, 2};
        // Rows come back in storage order, so the passes cover rows 0, 8, 16..., then 4, 12...,
        // then 2, 6..., then 1, 3...
        const int passes = desc.Interlace ? 4 : 1;
        for (int pass = 0; pass < passes; ++pass) {
            const int first = desc.Interlace ? kPassStart[pass] : 0;
            const int step = desc.Interlace ? kPassStep[pass] : 1;
            for (int row = first; row < desc.Height; row += step) {
                // Every row is read, even one skipped below, so that giflib stays in step with the
                // data.
                if (DGifGetLine(gif.get(), line.data(), desc.Width) != GIF_OK)
                    return damaged();
                const int y = desc.Top + row;
                if (y < y0 || y >= y1)
                    continue;
                auto* dst = reinterpret_cast<QRgb*>(canvas.scanLine(y));
                for (int x = x0; x < x1; ++x) {
                    const int index = line[size_t(x - desc.Left)];
                    // Out-of-map indices are left see-through, like the transparent one.
                    if (index == gcb.TransparentColor || index >= colours)
                        continue;
                    dst[x] = colourOf(map, index);
                }
            }
        }

        // Delays are in hundredths: 5 gives 50 ms, and 0 or 1 gives the default.
        const int delay = gcb.DelayTime <= 1 ? kDefaultGifDelayMs : gcb.DelayTime * 10;
        // A copy, so the disposal and later frames leave the stored picture unchanged.
        out.frames.push_back(GifFrame{canvas.copy(), delay});

        // Background disposal clears only the on-screen part of this frame to transparent.
        if (gcb.DisposalMode == DISPOSE_BACKGROUND && x1 > x0 && y1 > y0) {
            for (int y = y0; y < y1; ++y) {
                auto* dst = reinterpret_cast<QRgb*>(canvas.scanLine(y));
                std::fill(dst + x0, dst + x1, qRgba(0, 0, 0, 0));
            }
        } else if (gcb.DisposalMode == DISPOSE_PREVIOUS) {
            canvas = previous;
        }
        // The next frame starts without a control block unless one precedes it.
        gcb = noControl;
        haveControl = false;
    }
    if (out.frames.empty())
        return fail("GIF file without pictures");
    return true;
}

} // namespace media
