#include "platform/Messages.h"

#include <QApplication>
#include <QMessageBox>

namespace {
QWidget* owner() { return QApplication::activeWindow(); }
} // namespace

void QtMessages::show(const QString& text) {
    QMessageBox::information(owner(), QApplication::applicationDisplayName(), text);
}

bool QtMessages::confirm(const QString& title, const QString& text) {
    return QMessageBox::question(owner(), title, text, QMessageBox::Yes | QMessageBox::No,
                                 QMessageBox::Yes) != QMessageBox::No;
}

void QtMessages::reportError(const QString& text) {
    QMessageBox::critical(owner(), QApplication::applicationDisplayName(), text);
}
