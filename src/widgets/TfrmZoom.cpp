#include "widgets/TfrmZoom.h"

#include "ui_TfrmZoom.h"

#include <QImage>
#include <QScreen>

TfrmZoom::TfrmZoom(QWidget* parent) : QDialog(parent), ui_(std::make_unique<Ui::TfrmZoom>()) {
    ui_->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setWindowState(Qt::WindowMaximized);
    // A click closes the window wherever it lands, except on the scroll bars.
    for (QWidget* w : {static_cast<QWidget*>(ui_->imgZoom), ui_->scrZoom->viewport()})
        w->installEventFilter(this);
    FormResize();
}

TfrmZoom::~TfrmZoom() = default;

void TfrmZoom::setPicture(const QImage& picture) {
    ui_->imgZoom->setPixmap(QPixmap::fromImage(picture));
    ui_->imgZoom->adjustSize();
    FormResize();
}

// The window fills the area a maximized window gets (the desktop's panels excluded); the scroll
// area centres the picture in it, and scrolls a picture larger than it.
void TfrmZoom::FormResize() {
    if (const QScreen* s = screen(); s && !isVisible())
        setGeometry(s->availableGeometry());
}

void TfrmZoom::FormClick() {
    close();
}

void TfrmZoom::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    FormResize();
}

void TfrmZoom::showEvent(QShowEvent* event) {
    FormResize();
    QDialog::showEvent(event);
}

bool TfrmZoom::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonRelease) {
        FormClick();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}
