#include "platform/FileDialogs.h"

#include <QDir>
#include <QFileDialog>

QString QtFileDialogs::openFile(QWidget* parent, const QString& caption, const QString& filter,
                                const QString& folder) {
    const QString start = !folder.isEmpty() && QDir(folder).exists() ? folder : QDir::homePath();
    return QFileDialog::getOpenFileName(parent, caption, start, filter);
}

QString QtFileDialogs::saveFile(QWidget* parent, const QString& caption, const QString& filter,
                                const QString& suggested) {
    return QFileDialog::getSaveFileName(parent, caption, suggested, filter);
}
