#pragma once
#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>
#include <vector>

namespace media {

struct GifFrame {
    QImage image; // the whole logical screen as it looks while this frame is shown (ARGB32)
    int delayMs;  // how long it stays
};

struct GifAnimation {
    QSize size; // the logical screen
    std::vector<GifFrame> frames;
};

// A frame delay of 0 or 1 hundredths is played as browsers play it.
inline constexpr int kDefaultGifDelayMs = 100;

// Decodes a GIF held in memory through giflib and composes every frame onto the logical
// screen: position, local or global colour map, transparent colour and disposal method.
// A damaged or truncated file gives false and, when asked, the reason in *error.
bool decodeGif(const QByteArray& data, GifAnimation& out, QString* error = nullptr);

} // namespace media
