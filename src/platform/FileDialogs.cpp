#include "platform/FileDialogs.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>

QString QtFileDialogs::openFile(QWidget* parent, const QString& caption, const QString& filter,
                                const QString& folder) {
    const QString start = !folder.isEmpty() && QDir(folder).exists() ? folder : QDir::homePath();
    return QFileDialog::getOpenFileName(parent, caption, start, filter);
}

QString QtFileDialogs::saveFile(QWidget* parent, const QString& caption, const QString& filter,
                                const QString& suggested) {
    QFileDialog dialog(parent, caption, suggested, filter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    // A name typed without the suggested name's extension gets it, before the dialog asks
    // whether to replace an existing file of that name.
    dialog.setDefaultSuffix(QFileInfo(suggested).suffix());
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}
