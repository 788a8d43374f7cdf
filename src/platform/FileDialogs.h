#pragma once
#include <QString>

class QWidget;

// The file-open and file-save dialogs.
class FileDialogs {
public:
    virtual ~FileDialogs() = default;
    // The chosen file's path, or the empty text when the user cancels. The dialog opens in
    // folder, or in the user's home when folder is empty (never among the archives).
    virtual QString openFile(QWidget* parent, const QString& caption, const QString& filter,
                             const QString& folder = QString()) = 0;
    // The path to write, or the empty text when the user cancels. suggested: the folder and
    // name proposed; a name typed without its extension gets it, and replacing an existing file
    // is confirmed in the dialog.
    virtual QString saveFile(QWidget* parent, const QString& caption, const QString& filter,
                             const QString& suggested) = 0;
};

class QtFileDialogs : public FileDialogs {
public:
    QString openFile(QWidget* parent, const QString& caption, const QString& filter,
                     const QString& folder = QString()) override;
    QString saveFile(QWidget* parent, const QString& caption, const QString& filter,
                     const QString& suggested) override;
};
