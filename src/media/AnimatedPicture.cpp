/*
 * Plays a GIF in a label: loadData decodes the bytes with media::decodeGif and keeps one pixmap
 * and one delay per composed frame, and loadFile feeds it a file's bytes. nextFrame shows the
 * following frame and re-arms the timer; startTimer arms it only for two or more frames while the
 * label is visible, so show and hide events resume and pause playback.
 */
#include "media/AnimatedPicture.h"

#include "media/Resources.h"

#include <QFile>

AnimatedPicture::AnimatedPicture(QWidget* parent) : QLabel(parent) {
    // Single-shot, so that each arming can use the delay of the frame now shown.
    timer_.setSingleShot(true);
    connect(&timer_, &QTimer::timeout, this, &AnimatedPicture::nextFrame);
}

bool AnimatedPicture::loadFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        clearAnimation();
        return false;
    }
    return loadData(file.readAll());
}

bool AnimatedPicture::loadData(const QByteArray& bytes) {
    clearAnimation();
    media::GifAnimation animation;
    if (!media::decodeGif(bytes, animation))
        return false;
    for (const media::GifFrame& frame : animation.frames) {
        pixmaps_.push_back(QPixmap::fromImage(frame.image));
        delays_.push_back(frame.delayMs);
    }
    showFrame(0);
    startTimer();
    return true;
}

void AnimatedPicture::clearAnimation() {
    timer_.stop();
    pixmaps_.clear();
    delays_.clear();
    current_ = 0;
    clear();
}

void AnimatedPicture::showFrame(int frame) {
    current_ = frame;
    setPixmap(pixmaps_[size_t(frame)]);
}

void AnimatedPicture::nextFrame() {
    if (pixmaps_.empty())
        return;
    // With three frames, frame 2 wraps to (2 + 1) % 3 = 0.
    showFrame((current_ + 1) % frameCount());
    startTimer();
}

void AnimatedPicture::startTimer() {
    if (frameCount() > 1 && isVisible())
        timer_.start(delays_[size_t(current_)]);
}

void AnimatedPicture::showEvent(QShowEvent* event) {
    QLabel::showEvent(event);
    startTimer();
}

void AnimatedPicture::hideEvent(QHideEvent* event) {
    timer_.stop();
    QLabel::hideEvent(event);
}
