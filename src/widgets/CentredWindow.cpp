#include "widgets/CentredWindow.h"

#include <QAbstractButton>
#include <QResizeEvent>

CentredWindow::CentredWindow(QWidget* parent) : QWidget(parent, Qt::Window) {
    setMinimumSize(800, 582);
    setWindowState(Qt::WindowMaximized);
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, Qt::white);
    setPalette(p);
}

QPoint CentredWindow::centredPosition(QSize window, QSize group) {
    return {window.width() / 2 - group.width() / 2 - 4, window.height() / 2 - group.height() / 2 - 18};
}

void CentredWindow::addCentredGroup(QWidget* group) {
    group->setFixedSize(group->sizeHint().expandedTo(group->minimumSize()));
    groups_.push_back(group);
}

void CentredWindow::tileBackgroundFrom(const QAbstractButton* button) {
    const QIcon icon = button->icon();
    if (icon.isNull())
        return;
    const QList<QSize> sizes = icon.availableSizes();
    const QPixmap tile = icon.pixmap(sizes.isEmpty() ? QSize(64, 64) : sizes.first());
    QPalette p = palette();
    p.setBrush(QPalette::Window, QBrush(tile));
    setPalette(p);
}

void CentredWindow::centreGroups() {
    const QSize outer = frameGeometry().size();
    for (QWidget* g : groups_) {
        // The rule counts the frame and caption; place within the client area.
        QPoint pos = centredPosition(outer, g->size());
        g->move(pos.x() < 0 ? 0 : pos.x(), pos.y() < 0 ? 0 : pos.y());
    }
}

void CentredWindow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    centreGroups();
}

void CentredWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    centreGroups();
}
