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
    // Leaves the card as the user does, by a command or by the close box ("close box"), with
    // the answer to the question about unsaved edits scripted.
    void leave(const QString& action, Messages::Answer answer) {
        app.messages().answer(answer);
        if (action == QLatin1String("close box"))
            closeBox();
        else
            click(qPrintable(action));
    }
    // On card 1 of 2: types in a field and takes it back ("backspace" over it, "undo" with
    // Ctrl+Z, or "" to keep it); the next arrow then moves on without a question.
    void checkTakenBack(const char* name, const QString& typed, const QString& how) {
        type(name, typed);
        if (how == QLatin1String("undo"))
            undoAll(name);
        else if (how == QLatin1String("backspace"))
            for (qsizetype i = 0; i < typed.size(); ++i)
                QTest::keyClick(get(name), Qt::Key_Backspace);
        click("imgAvanti");
        QCOMPARE(messages(), QStringList());
        QCOMPARE(label("lblPosizione"), QStringLiteral("2"));
    }
    // On card 1 of 2: the main field `name` emptied and the card left by `action` with Sì; the
    // save is refused with `refusal` and the card stays as it was, on 1.
    void checkRefusedSaveStays(const QString& action, const char* name, const QString& refusal) {
        erase(name);
        leave(action, Messages::Answer::Yes);
        QCOMPARE(messages(), (QStringList{kUnsavedQuestion, refusal}));
        QVERIFY(window->isVisible());
        QCOMPARE(label("lblPosizione"), QStringLiteral("1"));
        QCOMPARE(field(name)->text(), QString());
    }
    // After card 1 of 2 was edited in `field` (showing `edited`) and left by `leave`: Annulla
    // stays with the edit; Sì saved (with the message `saved`) and No did not, and the card
    // went on to `position`, or the window closed ("closed"). `stored` holds the field's
    // stored text on cards 1 and 2.
    void checkLeft(Messages::Answer answer, const QString& position, const char* name,
                   const QString& edited, const QStringList& stored, const QString& saved) {
        QCOMPARE(questions(), 1);
        const bool yes = answer == Messages::Answer::Yes;
        QCOMPARE(messages(),
                 (yes ? QStringList{kUnsavedQuestion, saved} : QStringList{kUnsavedQuestion}));
        const QString shown = field(name)->text();
        if (answer == Messages::Answer::Cancel) {
            QVERIFY(window->isVisible());
            QCOMPARE(label("lblPosizione"), QStringLiteral("1"));
            QCOMPARE(shown, edited);
            return;
        }
        const bool closed = position == QLatin1String("closed");
        if (closed) {
            QVERIFY(!window->isVisible());
            QVERIFY(main->isVisible());
            main->hide();
        } else {
            QCOMPARE(label("lblPosizione"), position);
        }
        // No puts the card back as stored, also behind a closed window.
        const QString first = yes ? edited : stored.value(0);
        QCOMPARE(shown, closed || position == QLatin1String("1") ? first
                        : position == QLatin1String("2")         ? stored.value(1)
                                                                 : QString());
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

// The rows of a table over the ways to leave a card and the three answers: each action with
// the position shown after going on ("closed": the window closed).
inline void addLeaveRows(const std::vector<std::pair<const char*, const char*>>& actions) {
    QTest::addColumn<QString>("action");
    QTest::addColumn<Messages::Answer>("answer");
    QTest::addColumn<QString>("position");
    for (const auto& [action, position] : actions)
        for (const auto& [name, answer] : threeAnswers())
            QTest::addRow("%s: %s", action, name) << action << answer << position;
}

// The ways to leave a card whose save is refused.
inline void addRefusedSaveRows() {
    QTest::addColumn<QString>("action");
    QTest::newRow("arrow") << "imgAvanti";
    QTest::newRow("Nuovo") << "imgNuovo";
    QTest::newRow("close box") << "close box";
}

// The rows of changes taken back: nothing typed, typed and erased, typed and undone.
inline void addTakenBackRows(const char* field, const QString& typed) {
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("then");
    QTest::newRow("nothing typed") << field << QString() << QString();
    QTest::newRow("typed and erased") << field << typed << QStringLiteral("backspace");
    QTest::newRow("typed and undone") << field << typed << QStringLiteral("undo");
}
