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
                                const QString& suggestedPath) {
    const QFileInfo suggested(suggestedPath);
    QFileDialog dialog(parent, caption, QString(), filter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setDefaultSuffix(suggested.suffix());
    dialog.setDirectory(suggested.absoluteDir().exists() ? suggested.absolutePath()
                                                         : QDir::homePath());
    dialog.selectFile(suggested.fileName());
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    return dialog.selectedFiles().constFirst();
}
