/*
 * Animates five sprites cut from one picture over a background. The constructor scatters them with
 * random places, depths and directions. Each tick first copies the background back over every
 * sprite's square, then moves, turns and rescales each sprite and draws it again. Every image is
 * kept as 24-bit BGR, so pixels are copied three bytes at a time.
 */
#include "app/CreditsAnimation.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {
constexpr float kTwoPi = 2 * std::numbers::pi_v<float>;
constexpr int kMinDepth = 50;
} // namespace

CreditsAnimation::CreditsAnimation(const QImage& back, const QImage& sprite, unsigned seed)
    : back_(back.convertToFormat(QImage::Format_BGR888)), random_(seed) {
    array_.LoadFromBitmap(sprite);
    work_ = back_.copy();
    const int w = back_.width(), h = back_.height();
    const int sw = array_.width(), sh = array_.height();
    for (int i = 0; i < kSpriteCount; ++i) {
        // Speed grows with the index: sprite 0 moves 1 pixel per tick on each axis and sprite 4
        // moves 5. The starting scale, 0.25 to 1.25, is replaced by 100 / z on the first tick.
        const int k = i + 1;
        Sprite& s = sprites_[size_t(i)];
        s.x = sw + randomBelow(w - 2 * sw);
        s.y = sh + randomBelow(h - 2 * sh);
        s.z = kMinDepth + randomBelow(h - kMinDepth);
        s.dx = randomBelow(2) ? k : -k;
        s.dy = randomBelow(2) ? k : -k;
        s.dz = randomBelow(2) ? k : -k;
        s.angle = randomUnit() * kTwoPi;
        s.angleStep = newAngleStep();
        s.scale = float(k) / 4;
        s.mirrored = i % 2 == 0;
    }
}

// One axis: a sprite may overshoot the edge by 8 pixels, then turns back with a new spin.
void CreditsAnimation::moveAndBounce(Sprite& s, int& position, int& velocity, int extent, int r) {
    position += velocity;
    // The allowed range is r - 8 .. extent - r + 8. With extent 640 and r 50, a position of 600 is
    // clamped to 598 and the velocity flips.
    if (position > extent - r + 8) {
        velocity = -velocity;
        s.angleStep = newAngleStep();
        position = extent - r + 8;
    }
    if (position < r - 8) {
        velocity = -velocity;
        s.angleStep = newAngleStep();
        position = r - 8;
    }
}

int CreditsAnimation::randomBelow(int n) {
    if (n <= 1)
        return 0;
    return std::uniform_int_distribution<int>(0, n - 1)(random_);
}

float CreditsAnimation::randomUnit() {
    return std::uniform_real_distribution<float>(0.0f, 1.0f)(random_);
}

int CreditsAnimation::radius(float scale) const {
    // A 30 x 40 sprite at scale 2 has a diagonal of 50, giving 50; very small scales truncate to
    // 0.
    return int(std::trunc(std::hypot(double(array_.height()), double(array_.width())) * scale / 2));
}

void CreditsAnimation::copyFromBack(int left, int top, int right, int bottom) {
    left = std::max(left, 0);
    top = std::max(top, 0);
    right = std::min(right, back_.width());
    bottom = std::min(bottom, back_.height());
    if (right <= left)
        return;
    for (int y = top; y < bottom; ++y)
        std::copy_n(back_.constScanLine(y) + left * 3, (right - left) * 3,
                    work_.scanLine(y) + left * 3);
}

void CreditsAnimation::drawSprite(const Sprite& sprite) {
    const QPoint centre(array_.width() / 2, array_.height() / 2);
    const QPoint at =
        array_.RenderRotated(rendered_, centre, sprite.mirrored, sprite.scale, sprite.angle);
    const QImage image = rendered_.format() == QImage::Format_BGR888
                             ? rendered_
                             : rendered_.convertToFormat(QImage::Format_BGR888);
    const QRgb key = array_.backgroundColor();
    const uchar kb = uchar(qBlue(key)), kg = uchar(qGreen(key)), kr = uchar(qRed(key));
    const int left = sprite.x - at.x(), top = sprite.y - at.y();
    const int x0 = std::max(0, -left), x1 = std::min(image.width(), work_.width() - left);
    const int y0 = std::max(0, -top), y1 = std::min(image.height(), work_.height() - top);
    for (int y = y0; y < y1; ++y) {
        const uchar* src = image.constScanLine(y);
        uchar* dst = work_.scanLine(top + y);
        for (int x = x0; x < x1; ++x) {
            const uchar* p = src + x * 3;
            // Colour-key transparency: pixels equal to the picture's background colour leave the
            // work image as it was.
            if (p[0] == kb && p[1] == kg && p[2] == kr)
                continue;
            uchar* q = dst + (left + x) * 3;
            q[0] = p[0];
            q[1] = p[1];
            q[2] = p[2];
        }
    }
}

void CreditsAnimation::tick() {
    const int w = back_.width(), h = back_.height();
    // Every sprite is erased before any is drawn. Interleaving the two would let one sprite's
    // erase cut holes in another sprite already drawn where they overlap.
    for (const Sprite& s : sprites_) {
        const int r = radius(s.scale);
        if (r != 0)
            copyFromBack(s.x - r, s.y - r, s.x + r, s.y + r);
    }
    for (Sprite& s : sprites_) {
        // Depth sets size: z 50 gives scale 2 and z 200 gives 0.5. The next tick erases with this
        // scale at the position reached below, which is where the sprite is drawn.
        s.scale = 100.0f / float(s.z);
        const int r = radius(s.scale);
        moveAndBounce(s, s.x, s.dx, w, r);
        moveAndBounce(s, s.y, s.dy, h, r);
        s.z += s.dz;
        if (s.z > h || s.z < kMinDepth) {
            s.dz = -s.dz;
            s.angleStep = newAngleStep();
        }
        s.angle += s.angleStep;
        if (s.angle > kTwoPi)
            s.angle -= kTwoPi;
        else if (s.angle < 0)
            s.angle += kTwoPi;
        if (r != 0)
            drawSprite(s);
    }
}
