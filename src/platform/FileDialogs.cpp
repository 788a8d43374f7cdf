#include "platform/FileDialogs.h"

#include <QFileDialog>

QString QtFileDialogs::openFile(QWidget* parent, const QString& caption, const QString& filter) {
    return QFileDialog::getOpenFileName(parent, caption, QString(), filter);
}
