#pragma once
// A long-lived window as a test drives it: shown at a fixed size, its controls found by name.
#include <QDialog>
#include <QLabel>
#include <QListWidget>
#include <QTest>
#include <QWidget>

class WindowDriver {
public:
    // Shows the window unmaximized at a size that holds its content, and waits for it.
    static void showForTest(QWidget* window, QSize size = QSize(1000, 720)) {
        window->setWindowState(Qt::WindowNoState);
        window->resize(size);
        window->show();
        window->activateWindow();
        (void)QTest::qWaitForWindowActive(window);
    }

    // Shows a dialog as its caller does, without its modal loop, and waits for it.
    static void showDialog(QDialog& dialog) {
        dialog.show();
        dialog.activateWindow();
        (void)QTest::qWaitForWindowActive(&dialog);
    }
    // Selects a line of the list and double-clicks it, as the user does.
    static void doubleClickRow(QListWidget* list, int row) {
        const QRect rect = list->visualItemRect(list->item(row));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, rect.center());
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, rect.center());
    }

    explicit WindowDriver(QWidget* window = nullptr) : window_(window) {}

    template <class T = QWidget> T* get(const char* name) const {
        T* w = window_->findChild<T*>(QLatin1String(name));
        if (!w)
            qFatal("no control %s", name);
        return w;
    }
    QString label(const char* name) const { return get<QLabel>(name)->text(); }
    void click(const char* name) const { QTest::mouseClick(get(name), Qt::LeftButton); }

private:
    QWidget* window_;
};
