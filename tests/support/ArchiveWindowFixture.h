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
#include <QTextDocument>
#include <memory>
#include <utility>
#include <vector>

Q_DECLARE_METATYPE(Messages::Answer)

inline const QString kUnsavedQuestion =
    QStringLiteral("Salvare le modifiche alla scheda corrente?");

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

    // Types at the end of a field, as the user does.
    void type(const char* name, const QString& text) const {
        QWidget* w = get(name);
        w->setFocus();
        if (qobject_cast<QPlainTextEdit*>(w))
            QTest::keyClick(w, Qt::Key_End, Qt::ControlModifier);
        else
            QTest::keyClick(w, Qt::Key_End);
        QTest::keyClicks(w, text);
    }
    // Ctrl+A and Delete: the field emptied by hand.
    void erase(const char* name) const {
        QWidget* w = get(name);
        w->setFocus();
        QTest::keyClick(w, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(w, Qt::Key_Delete);
    }
    // Ctrl+Z in a field until there is nothing left to undo.
    void undoAll(const char* name) const {
        QWidget* w = get(name);
        w->setFocus();
        const auto undoable = [w] {
            if (auto* memo = qobject_cast<QPlainTextEdit*>(w))
                return memo->document()->isUndoAvailable();
            return static_cast<QLineEdit*>(w)->isUndoAvailable();
        };
        for (int i = 0; i < 100 && undoable(); ++i)
            QTest::keyClick(w, Qt::Key_Z, Qt::ControlModifier);
    }
    // The window's close box: the window system asks the window to close.
    void closeBox() const { window->close(); }
    // The questions about unsaved edits asked so far: titled "Tramonda", with their own text.
    int questions() {
        int n = 0;
        for (const RecordedMessage& m : app.messages().all())
            n += m.kind == RecordedMessage::Choice && m.title == QLatin1String("Tramonda") &&
                 m.text == kUnsavedQuestion;
        return n;
    }
};

// The rows of a table over the three answers to the question about unsaved edits.
inline const std::vector<std::pair<const char*, Messages::Answer>>& threeAnswers() {
    static const std::vector<std::pair<const char*, Messages::Answer>> answers = {
        {"Sì", Messages::Answer::Yes},
        {"No", Messages::Answer::No},
        {"Annulla", Messages::Answer::Cancel}};
    return answers;
}
