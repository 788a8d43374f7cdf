#pragma once
#include "app/TImageArray.h"

#include <QImage>
#include <array>
#include <random>

// The credits window's sprites: bouncing, turning and zooming copies of one picture over
// a background, drawn on an off-screen work image one tick at a time.
class CreditsAnimation {
public:
    static constexpr int kSpriteCount = 5;

    struct Sprite {
        int x = 0, y = 0; // the centre on the background
        int z = 50;       // depth, 50 .. background height
        int dx = 0, dy = 0, dz = 0;
        float angle = 0;     // radians, 0 .. 2 pi
        float angleStep = 0; // radians per tick
        float scale = 1;
        bool mirrored = false;
    };

    // back: the background; sprite: an 8-bit or 24-bit picture whose bottom-left colour is
    // transparent (throws std::invalid_argument otherwise). seed feeds the random generator.
    CreditsAnimation(const QImage& back, const QImage& sprite, unsigned seed);

    // Erases the sprites, moves them, draws them again on the work image.
    void tick();

    const QImage& work() const { return work_; }
    std::array<Sprite, kSpriteCount>& sprites() { return sprites_; }
    int backWidth() const { return back_.width(); }
    int backHeight() const { return back_.height(); }
    // Half the diagonal of a sprite at the given scale, truncated: 0 means nothing to draw.
    int radius(float scale) const;

private:
    int randomBelow(int n);
    float randomUnit();
    float newAngleStep() { return randomUnit() * 0.4f - 0.2f; }
    void moveAndBounce(Sprite& s, int& position, int& velocity, int extent, int r);
    void copyFromBack(int left, int top, int right, int bottom);
    void drawSprite(const Sprite& sprite);

    QImage back_; // 24-bit
    QImage work_; // 24-bit, what the window shows
    TImageArray array_;
    QImage rendered_; // the sprite as last rendered
    std::array<Sprite, kSpriteCount> sprites_;
    std::mt19937 random_;
};
