#pragma once
// A top-level window that opens maximized (at least 800 x 582) on a tiled background and
// keeps its content groups centred whenever it is resized. On a screen smaller than a group
// the window scrolls instead: scroll bars, the wheel, and the field that takes the focus
// brought into view.
#include <QPoint>
#include <QSize>
#include <QWidget>
#include <memory>
#include <vector>

class QAbstractButton;
class QScrollBar;

class CentredWindow : public QWidget {
public:
    explicit CentredWindow(QWidget* parent = nullptr);
    ~CentredWindow() override;

    // Where a group goes: left = window width div 2 - group width div 2 - 4,
    // top = window height div 2 - group height div 2 - 18 (outer window size).
    static QPoint centredPosition(QSize window, QSize group);

protected:
    void addCentredGroup(QWidget* group);
    // The hidden button's icon becomes the tiled background of the window.
    void tileBackgroundFrom(const QAbstractButton* button);
    void centreGroups();
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    QWidget* shownGroup() const;
    void bringIntoView(QWidget* focused);

    std::vector<QWidget*> groups_;
    QScrollBar* horizontal_;
    QScrollBar* vertical_;
    std::unique_ptr<QObject> groupWatcher_; // calls centreGroups when a group shows or hides
    QMetaObject::Connection focusWatch_;
};
