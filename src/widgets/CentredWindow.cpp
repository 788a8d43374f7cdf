/*
 * Keeps a window's content groups centred and, when the one shown doesn't fit, scrolls it with two
 * scroll bars of its own. The groups are children positioned by hand: centreGroups works out which
 * bars are needed, sets their ranges, then moves every group either to its centred spot or to
 * minus the bar's value. It runs on resize, on show, on every bar value change and, through an
 * event filter on each group, whenever a group is shown or hidden. Focus changes anywhere in the
 * application scroll the focused field into view by setting bar values, which in turn re-places
 * the groups.
 */
#include "widgets/CentredWindow.h"

#include <QAbstractButton>
#include <QApplication>
#include <QResizeEvent>
#include <QScrollBar>
#include <QWheelEvent>
#include <algorithm>
#include <functional>

namespace {
// Calls back when a group is shown or hidden: the other panel may not fit where this one did.
class ShowWatcher : public QObject {
public:
    ShowWatcher(QObject* parent, std::function<void()> changed)
        : QObject(parent), changed_(std::move(changed)) {}
    // Never consumes the event; it only reacts to the group being shown or hidden within its
    // parent.
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::ShowToParent || event->type() == QEvent::HideToParent)
            changed_();
        return false;
    }

private:
    std::function<void()> changed_;
};
} // namespace

CentredWindow::CentredWindow(QWidget* parent)
    : QWidget(parent, Qt::Window), horizontal_(new QScrollBar(Qt::Horizontal, this)),
      vertical_(new QScrollBar(Qt::Vertical, this)),
      groupWatcher_(std::make_unique<ShowWatcher>(nullptr, [this] { centreGroups(); })) {
    setMinimumSize(800, 582);
    setWindowState(Qt::WindowMaximized);
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, Qt::white);
    setPalette(p);
    // Both bars start hidden and never take the focus, so Tab skips them; each new value re-places
    // the groups.
    for (QScrollBar* bar : {horizontal_, vertical_}) {
        bar->hide();
        bar->setFocusPolicy(Qt::NoFocus);
        connect(bar, &QScrollBar::valueChanged, this, [this] { centreGroups(); });
    }
    focusWatch_ = connect(qApp, &QApplication::focusChanged, this,
                          [this](QWidget*, QWidget* now) { bringIntoView(now); });
}

QPoint CentredWindow::centredPosition(QSize window, QSize group) {
    // Example: outer 1024 x 768 and a group 600 x 400 give (512 - 300 - 4, 384 - 200 - 18) = (208,
    // 166); each half is truncated separately by integer division.
    return {window.width() / 2 - group.width() / 2 - 4,
            window.height() / 2 - group.height() / 2 - 18};
}

// Before the children go: their hiding and losing the focus is no change to follow.
CentredWindow::~CentredWindow() {
    disconnect(focusWatch_);
    groupWatcher_.reset();
}

void CentredWindow::addCentredGroup(QWidget* group) {
    // The size is frozen at the larger of the hint and the minimum, so centring and the scroll
    // ranges work from a size that layouts won't change.
    group->setFixedSize(group->sizeHint().expandedTo(group->minimumSize()));
    groups_.push_back(group);
    group->installEventFilter(groupWatcher_.get());
}

void CentredWindow::tileBackgroundFrom(const QAbstractButton* button) {
    const QIcon icon = button->icon();
    if (icon.isNull())
        return;
    const QList<QSize> sizes = icon.availableSizes();
    // Icons that list no sizes are drawn at 64 x 64.
    const QPixmap tile = icon.pixmap(sizes.isEmpty() ? QSize(64, 64) : sizes.first());
    QPalette p = palette();
    p.setBrush(QPalette::Window, QBrush(tile));
    setPalette(p);
}

QWidget* CentredWindow::shownGroup() const {
    // isHidden rather than isVisible, so a group counts as shown even before the window itself is
    // on screen; the first group not explicitly hidden wins.
    for (QWidget* g : groups_)
        if (!g->isHidden())
            return g;
    return nullptr;
}

void CentredWindow::centreGroups() {
    // Scroll bars only where the group shown does not fit; each takes room from the other side.
    const QWidget* shown = shownGroup();
    const QSize group = shown ? shown->size() : QSize();
    const int thickness = vertical_->sizeHint().width();
    // A vertical bar narrows the room and a horizontal one shortens it, so width is tested, then
    // height less a horizontal bar, then width again. Example with 17-pixel bars, window 800 x
    // 582, group 900 x 570: wide; tall since 570 > 565; still wide; visible area 783 x 565, ranges
    // 0..117 and 0..5.
    bool wide = group.width() > width();
    const bool tall = group.height() > height() - (wide ? thickness : 0);
    wide = group.width() > width() - (tall ? thickness : 0);
    const int visibleWidth = width() - (tall ? thickness : 0);
    const int visibleHeight = height() - (wide ? thickness : 0);
    horizontal_->setRange(0, wide ? group.width() - visibleWidth : 0);
    horizontal_->setPageStep(visibleWidth);
    horizontal_->setSingleStep(20);
    horizontal_->setGeometry(0, visibleHeight, visibleWidth, thickness);
    horizontal_->setVisible(wide);
    vertical_->setRange(0, tall ? group.height() - visibleHeight : 0);
    vertical_->setPageStep(visibleHeight);
    vertical_->setSingleStep(20);
    vertical_->setGeometry(visibleWidth, 0, thickness, visibleHeight);
    vertical_->setVisible(tall);

    // centredPosition works on the outer frame size while move uses client coordinates; negative
    // results are clamped to 0 so a group never starts above or left of the client area.
    const QSize outer = frameGeometry().size();
    for (QWidget* g : groups_) {
        // The rule counts the frame and caption; place within the client area.
        QPoint pos = centredPosition(outer, g->size());
        // A scrolled axis ignores centring: the group is shifted left or up by that bar's value.
        g->move(wide ? -horizontal_->value() : std::max(pos.x(), 0),
                tall ? -vertical_->value() : std::max(pos.y(), 0));
    }
    // Raised after the moves so the bars stay drawn above the groups.
    horizontal_->raise();
    vertical_->raise();
}

void CentredWindow::bringIntoView(QWidget* focused) {
    QWidget* group = shownGroup();
    // Only a field inside the shown group matters, and only while at least one bar is visible.
    if (!focused || !group || !group->isAncestorOf(focused) ||
        (horizontal_->isHidden() && vertical_->isHidden()))
        return;
    const QRect field(focused->mapTo(this, QPoint(0, 0)), focused->size());
    const int right = vertical_->isHidden() ? width() : vertical_->x();
    const int bottom = horizontal_->isHidden() ? height() : horizontal_->y();
    // The smallest move that shows the field: a field ending at x 850 with the vertical bar at x
    // 783 raises the value by 68, putting its last column at 782; a field starting left of 0
    // lowers it by that overhang. The bar's valueChanged then re-places the groups.
    if (!horizontal_->isHidden()) {
        if (field.left() < 0)
            horizontal_->setValue(horizontal_->value() + field.left());
        else if (field.right() >= right)
            horizontal_->setValue(horizontal_->value() + field.right() - right + 1);
    }
    if (!vertical_->isHidden()) {
        if (field.top() < 0)
            vertical_->setValue(vertical_->value() + field.top());
        else if (field.bottom() >= bottom)
            vertical_->setValue(vertical_->value() + field.bottom() - bottom + 1);
    }
}

void CentredWindow::wheelEvent(QWheelEvent* event) {
    // The fields leave the wheel to the window: it scrolls what does not fit.
    QScrollBar* bar = vertical_->isHidden() ? horizontal_ : vertical_;
    if (!bar->isHidden())
        QApplication::sendEvent(bar, event);
    else
        QWidget::wheelEvent(event);
}

void CentredWindow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // Which bars show and where the groups sit depend on the new size.
    centreGroups();
}

void CentredWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    centreGroups();
}
