#pragma once
#include "app/CreditsAnimation.h"

#include <QDialog>
#include <QTimer>
#include <memory>

class AppContext;
namespace Ui {
class TfrmSplash;
}

// The credits window: sprites of the product's plane fly over the background, one tick
// every 50 ms while the window is shown. A click opens the maker's web page and closes it.
class TfrmSplash : public QDialog {
    Q_OBJECT
public:
    static constexpr int kTickMs = 50;

    // seed: the sprites' random generator; by default the clock.
    explicit TfrmSplash(AppContext& ctx, QWidget* parent = nullptr);
    TfrmSplash(AppContext& ctx, unsigned seed, QWidget* parent = nullptr);
    ~TfrmSplash() override;

    CreditsAnimation& animation();
    QTimer& Timer1() { return timer1_; }
    void Timer1Timer();
    void FormClick();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    QPoint workOrigin();

    AppContext& ctx_;
    std::unique_ptr<Ui::TfrmSplash> ui_;
    unsigned seed_;
    std::unique_ptr<CreditsAnimation> animation_;
    QTimer timer1_;
};
