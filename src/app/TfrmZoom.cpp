/*
 * Shows a picture in a frameless, maximised dialog, centred on the screen after each new picture
 * and each resize; a click anywhere closes it.
 */
#include "app/TfrmZoom.h"

#include "ui_TfrmZoom.h"

#include <QImage>
#include <QScreen>

TfrmZoom::TfrmZoom(QWidget* parent) : QDialog(parent), ui_(std::make_unique<Ui::TfrmZoom>()) {
    ui_->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setWindowState(Qt::WindowMaximized);
}

TfrmZoom::~TfrmZoom() = default;

void TfrmZoom::setPicture(const QImage& picture) {
    ui_->imgZoom->setPixmap(QPixmap::fromImage(picture));
    // The label is sized to the picture, so FormResize centres the picture itself.
    ui_->imgZoom->adjustSize();
    FormResize();
}

void TfrmZoom::FormResize() {
    const QSize screen = this->screen()->geometry().size();
    QLabel* img = ui_->imgZoom;
    // Centres on the screen's size, not the window's: a 1920x1080 screen and an 800x600 picture
    // give (560, 240).
    img->move(screen.width() / 2 - img->width() / 2, screen.height() / 2 - img->height() / 2);
}

void TfrmZoom::FormClick() {
    close();
}

void TfrmZoom::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    FormResize();
}

// The picture lets mouse presses through, so the window gets the click wherever it lands.
void TfrmZoom::mouseReleaseEvent(QMouseEvent*) {
    FormClick();
}
