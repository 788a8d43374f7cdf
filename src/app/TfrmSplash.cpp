/*
 * Shows the credits: a CreditsAnimation, built on first use with the seed fixed at construction,
 * is drawn centred on a black window. A timer runs only between showEvent and hideEvent, and each
 * of its ticks advances the animation and repaints just the work image's rectangle. A mouse
 * release anywhere opens the maker's web page and closes the window, both inside one command run
 * by the context.
 */
#include "app/TfrmSplash.h"

#include "app/MakerLinks.h"
#include "media/Resources.h"
#include "platform/AppContext.h"
#include "platform/Product.h"
#include "ui_TfrmSplash.h"

#include <QDateTime>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>

TfrmSplash::TfrmSplash(AppContext& ctx, QWidget* parent)
    : TfrmSplash(ctx, unsigned(QDateTime::currentMSecsSinceEpoch()), parent) {}

TfrmSplash::TfrmSplash(AppContext& ctx, unsigned seed, QWidget* parent)
    : QDialog(parent), ctx_(ctx), ui_(std::make_unique<Ui::TfrmSplash>()), seed_(seed) {
    ui_->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
    setFixedSize(600, 368);
    setWindowTitle(QString::fromLatin1(product::kName) + QStringLiteral(" - ") +
                   QString::fromLatin1(product::kMaker));
    // Only the interval is set here; the timer is started in showEvent and stopped in hideEvent.
    timer1_.setInterval(kTickMs);
    connect(&timer1_, &QTimer::timeout, this, &TfrmSplash::Timer1Timer);
}

TfrmSplash::~TfrmSplash() = default;

// Built when first needed: its pictures weigh more than a megabyte, and most runs never
// show the credits.
CreditsAnimation& TfrmSplash::animation() {
    if (!animation_)
        animation_ = std::make_unique<CreditsAnimation>(
            QImage(QString::fromLatin1(res::kCreditsBack)),
            loadBitmap(QString::fromLatin1(res::kCreditsSprite)), seed_);
    return *animation_;
}

void TfrmSplash::Timer1Timer() {
    animation().tick();
    // Only the work image's rectangle is invalidated, not the whole window.
    update(QRect(workOrigin(), animation().work().size()));
}

void TfrmSplash::FormClick() {
    // The page is opened before the window closes, and both steps run through the context's
    // runCommand.
    ctx_.runCommand([this] {
        openMakerWebPage(ctx_);
        close();
    });
}

QPoint TfrmSplash::workOrigin() {
    const QSize work = animation().work().size();
    // Centres the work image in the window: with the 600x368 window and a 500x300 image, the
    // origin is (50, 34).
    return QPoint((width() - work.width()) / 2, (height() - work.height()) / 2);
}

void TfrmSplash::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // The black fill covers the margin left around the centred work image.
    painter.fillRect(rect(), Qt::black);
    painter.drawImage(workOrigin(), animation().work());
}

void TfrmSplash::mouseReleaseEvent(QMouseEvent*) {
    FormClick();
}

void TfrmSplash::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Centred on the desktop, whoever opens it.
    move(screen()->availableGeometry().center() - QPoint(width() / 2, height() / 2));
    timer1_.start();
}

void TfrmSplash::hideEvent(QHideEvent* event) {
    timer1_.stop();
    QDialog::hideEvent(event);
}
