#pragma once
#include <QString>

class QWidget;

// The file-open dialog.
class FileDialogs {
public:
    virtual ~FileDialogs() = default;
    // The chosen file's path, or the empty text when the user cancels.
    virtual QString openFile(QWidget* parent, const QString& caption, const QString& filter) = 0;
};

class QtFileDialogs : public FileDialogs {
public:
    QString openFile(QWidget* parent, const QString& caption, const QString& filter) override;
};
