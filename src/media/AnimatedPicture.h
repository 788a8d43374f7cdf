#pragma once
#include "media/GifDecoder.h"

#include <QLabel>
#include <QPixmap>
#include <QTimer>
#include <vector>

// A label that plays an animated GIF (decoded by our giflib layer) with the delays its
// frames carry, looping for ever. It plays only while it is visible.
class AnimatedPicture : public QLabel {
    Q_OBJECT
public:
    explicit AnimatedPicture(QWidget* parent = nullptr);

    // From a resource (":/gif/...") or a file. False when it is missing or damaged:
    // the picture is then empty.
    bool loadFile(const QString& path);
    // From the bytes of a GIF file. False when they are damaged: the picture is then empty.
    bool loadData(const QByteArray& bytes);
    void clearAnimation();

    int frameCount() const { return int(pixmaps_.size()); }
    int currentFrame() const { return current_; }
    // The delay of a frame in milliseconds.
    int frameDelay(int frame) const { return delays_.at(size_t(frame)); }

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void showFrame(int frame);
    void nextFrame();
    void startTimer();

    std::vector<QPixmap> pixmaps_;
    std::vector<int> delays_;
    int current_ = 0;
    QTimer timer_;
};
