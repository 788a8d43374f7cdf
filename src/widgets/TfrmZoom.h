#pragma once
#include <QDialog>
#include <memory>

class QImage;
namespace Ui {
class TfrmZoom;
}

// A destination's photo at its real size on a white screen; a click closes it.
class TfrmZoom : public QDialog {
    Q_OBJECT
public:
    explicit TfrmZoom(QWidget* parent = nullptr);
    ~TfrmZoom() override;

    // Shows the picture in imgZoom at its own size, centred in the area the desktop gives a
    // maximized window; a larger picture scrolls.
    void setPicture(const QImage& picture);
    void FormResize();
    void FormClick();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::unique_ptr<Ui::TfrmZoom> ui_;
};
