#pragma once
// An archive window as the run holds it, with the main and help windows beside it in the
// registry, shown at a test size; its controls found by name.
#include "TestDoubles.h"
#include "WindowDriver.h"
#include "app/TfrmHelpForm.h"
#include "app/TfrmViaggi.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <memory>

template <class Window> struct ArchiveWindowFixture {
    TestApp app;
    TfrmViaggi* main;
    TfrmHelpForm* help;
    Window* window;

    explicit ArchiveWindowFixture(QSize size = QSize(1000, 720)) {
        WindowRegistry& w = app.context().windows();
        main = &w.add(std::make_unique<TfrmViaggi>(app.context()));
        help = &w.add(std::make_unique<TfrmHelpForm>(app.context()));
        window = &w.add(std::make_unique<Window>(app.context()));
        WindowDriver::showForTest(window, size);
    }
    ~ArchiveWindowFixture() { window->hide(); }

    template <class T = QWidget> T* get(const char* name) const {
        return WindowDriver(window).get<T>(name);
    }
    QLineEdit* field(const char* name) const { return get<QLineEdit>(name); }
    QComboBox* list(const char* name) const { return get<QComboBox>(name); }
    QPlainTextEdit* memo(const char* name) const { return get<QPlainTextEdit>(name); }
    QString label(const char* name) const { return get<QLabel>(name)->text(); }
    void click(const char* name) const { QTest::mouseClick(get(name), Qt::LeftButton); }
    QStringList messages() { return app.messages().texts(); }
};
