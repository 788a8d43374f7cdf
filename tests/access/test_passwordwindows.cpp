/*
 * Drives the password window and the change-password window as a user would, against a store file
 * written in the test app's folder. The tests check the messages shown, which window is visible,
 * what the fields hold, where the focus goes and what the store holds afterwards. Gate builds both
 * windows in the app's registry and shows the password window, so each test starts at that prompt.
 * Messages are compared as whole lists of exact texts, so each constant must match the window's
 * wording character for character.
 */
#include "TestDoubles.h"
#include "access/Crypt.h"
#include "access/PasswordStore.h"
#include "access/TfrmCambiaPassword.h"
#include "access/TfrmPassword.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <sys/stat.h>

namespace {

const QString kWrong = QStringLiteral("Attenzione: password errata.");
const QString kReadFailure =
    QStringLiteral("Attenzione: si è verificato un errore durante la procedura di "
                   "lettura della password. Si consiglia di reinstallare il software.");
const QString kChangeFailure =
    QStringLiteral("Attenzione: si è verificato un errore durante la procedura di "
                   "modifica della password. Si consiglia di reinstallare il software.");
const QString kOldWrong = QStringLiteral("Attenzione: vecchia password errata.");
const QString kNotConfirmed =
    QStringLiteral("Attenzione: la nuova password non è stata confermata "
                   "correttamente. E' necessario reinserire entrambi i valori.");
const QString kChanged = QStringLiteral("Modifica della password avvenuta con successo.");

// Both windows in one run, as the program creates them.
struct Gate {
    TestApp app;
    TfrmPassword* password;
    TfrmCambiaPassword* change;

    // The default store holds the value that passwordCheck accepts for the first password. A null
    // QByteArray writes no file and so leaves the store missing, while an empty but non-null one
    // would write an empty file.
    explicit Gate(const QByteArray& storeContent = "[Accesso]\r\nValore=EE3A47DF1D6AE6E6\r\n") {
        if (!storeContent.isNull()) {
            QFile f(storePath());
            f.open(QIODevice::WriteOnly);
            f.write(storeContent);
        }
        // The registry is handed each window's unique_ptr, and the test keeps plain pointers to
        // the windows it gets back.
        password = &app.context().windows().add(std::make_unique<TfrmPassword>(app.context()));
        change = &app.context().windows().add(std::make_unique<TfrmCambiaPassword>(app.context()));
        password->show();
        QVERIFY(QTest::qWaitForWindowExposed(password));
        password->activateWindow();
    }
    QString storePath() const { return app.path(QStringLiteral("unins000.dll")); }
    // Reads back through PasswordStore, so the tests compare the plain password rather than its
    // hex.
    std::string stored() const { return PasswordStore(storePath().toStdString()).read(); }
    template <class T> T* child(QWidget* w, const char* name) {
        return w->findChild<T*>(QLatin1String(name));
    }
    QLineEdit* field(QWidget* w, const char* name) { return child<QLineEdit>(w, name); }
    QPushButton* button(QWidget* w, const char* name) { return child<QPushButton>(w, name); }
};

} // namespace

class TestPasswordWindows : public QObject {
    Q_OBJECT
private slots:
    // The field takes at most 230 characters and echoes as a password. OK stays disabled while the
    // text is only blanks and enables with the first other character.
    void okEnabledOnlyWithNonBlankText() {
        Gate g;
        QLineEdit* txt = g.field(g.password, "txtPassword");
        QPushButton* ok = g.button(g.password, "cmdOK");
        QCOMPARE(txt->maxLength(), 230);
        QCOMPARE(txt->echoMode(), QLineEdit::Password);
        QVERIFY(!ok->isEnabled());
        QTest::keyClicks(txt, QStringLiteral("   "));
        QVERIFY(!ok->isEnabled());
        QTest::keyClicks(txt, QStringLiteral("x"));
        QVERIFY(ok->isEnabled());
    }

    // An empty message column means the password is accepted. Surrounding blanks and lower case
    // still match the stored value.
    void passwordCheck_data() {
        QTest::addColumn<QByteArray>("store");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message"); // empty: accepted
        QTest::newRow("exact") << QByteArray("[Accesso]\r\nValore=EE3A47DF1D6AE6E6\r\n")
                               << "TRAMONDA" << QString();
        QTest::newRow("lower case with blanks")
            << QByteArray("[Accesso]\r\nValore=EE3A47DF1D6AE6E6\r\n") << "  tramonda " << QString();
        QTest::newRow("wrong") << QByteArray("[Accesso]\r\nValore=EE3A47DF1D6AE6E6\r\n") << "ROMA"
                               << kWrong;
        // A missing store gives the plain wrong-password message. A stored value that is not
        // hexadecimal gives the reading-failure message instead.
        QTest::newRow("missing store") << QByteArray() << "TRAMONDA" << kWrong;
        QTest::newRow("not hexadecimal")
            << QByteArray("[Accesso]\r\nValore=EEZZ\r\n") << "TRAMONDA" << kReadFailure;
    }
    void passwordCheck() {
        QFETCH(QByteArray, store);
        QFETCH(QString, typed);
        QFETCH(QString, message);
        Gate g(store);
        QSignalSpy accepted(g.password, &TfrmPassword::passwordAccepted);
        QLineEdit* txt = g.field(g.password, "txtPassword");
        QTest::keyClicks(txt, typed);
        QTest::mouseClick(g.button(g.password, "cmdOK"), Qt::LeftButton);

        // Acceptance emits the signal once, hides the window and shows no message.
        if (message.isEmpty()) {
            QCOMPARE(accepted.count(), 1);
            QVERIFY(!g.password->isVisible());
            QVERIFY(g.app.messages().all().empty());
        } else {
            QCOMPARE(accepted.count(), 0);
            QCOMPARE(g.app.messages().texts(), QStringList{message});
            QVERIFY(g.password->isVisible());
            // A wrong password empties the field; a reading failure leaves the window as it was.
            QCOMPARE(txt->text(), message == kWrong ? QString() : typed);
        }
    }

    // Return on blank-only text shows nothing and accepts nothing. Once there is text, the keypad
    // Enter key accepts it.
    void enterActsAsOkOnlyWithText() {
        Gate g;
        QSignalSpy accepted(g.password, &TfrmPassword::passwordAccepted);
        QLineEdit* txt = g.field(g.password, "txtPassword");
        QTest::keyClicks(txt, QStringLiteral(" "));
        QTest::keyClick(txt, Qt::Key_Return);
        QVERIFY(g.app.messages().all().empty());
        QTest::keyClicks(txt, QStringLiteral("tramonda"));
        QTest::keyClick(txt, Qt::Key_Enter);
        QCOMPARE(accepted.count(), 1);
    }

    // The focus is first put on another button, so the check shows that a wrong password brings
    // the focus back to the field.
    void wrongPasswordRefocusesTheField() {
        Gate g;
        QLineEdit* txt = g.field(g.password, "txtPassword");
        g.button(g.password, "btnCambiaPassword")->setFocus();
        txt->setText(QStringLiteral("sbagliata"));
        g.password->cmdOKClick();
        QCOMPARE(QApplication::focusWidget(), txt);
    }

    // Opening the change window hides the password window and clears text left in its fields. Esci
    // comes back to the password window with its field emptied and focused, and the typed text is
    // gone.
    void changeWindowOpensEmptyAndReturnsEmpty() {
        Gate g;
        QTest::keyClicks(g.field(g.password, "txtPassword"), QStringLiteral("abc"));
        g.field(g.change, "txtPasswordOld")->setText(QStringLiteral("leftover"));
        QTest::mouseClick(g.button(g.password, "btnCambiaPassword"), Qt::LeftButton);
        QVERIFY(g.change->isVisible());
        QVERIFY(!g.password->isVisible());
        QVERIFY(QTest::qWaitForWindowExposed(g.change));
        for (const char* name : {"txtPasswordOld", "txtPasswordNew", "txtConferma"})
            QVERIFY2(g.field(g.change, name)->text().isEmpty(), name);
        QVERIFY(!g.button(g.change, "cmdOK")->isEnabled());

        QTest::mouseClick(g.button(g.change, "cmdEsci"), Qt::LeftButton);
        QVERIFY(!g.change->isVisible());
        QVERIFY(g.password->isVisible());
        QVERIFY(g.field(g.password, "txtPassword")->text().isEmpty());
        QVERIFY(QTest::qWaitForWindowActive(g.password));
        QCOMPARE(QApplication::focusWidget(), g.field(g.password, "txtPassword"));
    }

    // Minimizing and then restoring keeps the typed text, while hiding and showing again clears
    // it.
    void changeWindowRestoredKeepsItsFields() {
        Gate g;
        g.change->show();
        QVERIFY(QTest::qWaitForWindowExposed(g.change));
        QTest::keyClicks(g.field(g.change, "txtPasswordOld"), QStringLiteral("tramonda"));
        g.change->setWindowState(Qt::WindowMinimized);
        g.change->setWindowState(Qt::WindowNoState); // restored from the task bar
        QCOMPARE(g.field(g.change, "txtPasswordOld")->text(), QStringLiteral("tramonda"));
        g.change->hide();
        g.change->show(); // opened again
        QVERIFY(g.field(g.change, "txtPasswordOld")->text().isEmpty());
        g.change->hide();
    }

    // Return moves the focus from the old field to the new field and then to the confirmation. On
    // the confirmation, Return sends the focus back to the old field while OK is disabled. Once OK
    // is enabled, Return moves the focus to OK without pressing it.
    void changeEnterChain() {
        Gate g;
        g.change->show();
        QVERIFY(QTest::qWaitForWindowActive(g.change));
        QLineEdit* oldPw = g.field(g.change, "txtPasswordOld");
        QLineEdit* newPw = g.field(g.change, "txtPasswordNew");
        QLineEdit* confirm = g.field(g.change, "txtConferma");
        QCOMPARE(QApplication::focusWidget(), oldPw);
        QTest::keyClick(oldPw, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), newPw);
        QTest::keyClick(newPw, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), confirm);
        QTest::keyClick(confirm, Qt::Key_Return); // OK disabled: back to the first field
        QCOMPARE(QApplication::focusWidget(), oldPw);

        QTest::keyClicks(oldPw, QStringLiteral("a"));
        QTest::keyClicks(newPw, QStringLiteral("b"));
        QTest::keyClicks(confirm, QStringLiteral("b"));
        confirm->setFocus();
        QTest::keyClick(confirm, Qt::Key_Return); // OK enabled: focus on it, not pressed
        QCOMPARE(QApplication::focusWidget(), g.button(g.change, "cmdOK"));
        QVERIFY(g.app.messages().all().empty());
        // Enter on the focused button presses it, as on any button with the focus.
        QTest::keyClick(g.button(g.change, "cmdOK"), Qt::Key_Return);
        QCOMPARE(g.app.messages().texts(), QStringList{kOldWrong});
        g.button(g.change, "cmdEsci")->setFocus();
        // Return on the focused Esci closes the change window and shows the password window again.
        QTest::keyClick(g.button(g.change, "cmdEsci"), Qt::Key_Return);
        QVERIFY(!g.change->isVisible());
        QVERIFY(g.password->isVisible());
    }

    void change_data() {
        QTest::addColumn<QString>("oldPw");
        QTest::addColumn<QString>("newPw");
        QTest::addColumn<QString>("confirm");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QByteArray>("stored");
        // The old password is matched with a leading blank. The new password and its confirmation
        // are compared after trimming, and the store holds the new password trimmed and
        // upper-cased.
        QTest::newRow("changed, stored upper-cased and trimmed")
            << " tramonda"
            << " roma2027 "
            << "roma2027" << kChanged << QByteArray("ROMA2027");
        QTest::newRow("old password wrong") << "milano"
                                            << "x"
                                            << "x" << kOldWrong << QByteArray("TRAMONDA");
        // When both the old password and the confirmation are wrong, only the old-password message
        // is shown.
        QTest::newRow("old password and confirmation wrong: the old one is named first")
            << "milano"
            << "Roma"
            << "roma" << kOldWrong << QByteArray("TRAMONDA");
        // The old password is matched whatever its case, but the confirmation must match the new
        // password in case as well.
        QTest::newRow("confirmation differs in case")
            << "TRAMONDA"
            << "Roma"
            << "roma" << kNotConfirmed << QByteArray("TRAMONDA");
    }
    void change() {
        QFETCH(QString, oldPw);
        QFETCH(QString, newPw);
        QFETCH(QString, confirm);
        QFETCH(QString, message);
        QFETCH(QByteArray, stored);
        Gate g;
        g.change->show();
        QVERIFY(QTest::qWaitForWindowActive(g.change));
        QTest::keyClicks(g.field(g.change, "txtPasswordOld"), oldPw);
        QTest::keyClicks(g.field(g.change, "txtPasswordNew"), newPw);
        QTest::keyClicks(g.field(g.change, "txtConferma"), confirm);
        QTest::mouseClick(g.button(g.change, "cmdOK"), Qt::LeftButton);

        // Each case shows exactly one message. On any failure the store still holds the old
        // password.
        QCOMPARE(g.app.messages().texts(), QStringList{message});
        QCOMPARE(QByteArray::fromStdString(g.stored()), stored);
        QCOMPARE(g.change->isVisible(), message != kChanged);
        // A wrong old password clears only the old field and focuses it. A failed confirmation
        // clears the new field and the confirmation and focuses the new field. A success hides the
        // change window and shows the password window again.
        if (message == kOldWrong) {
            QVERIFY(g.field(g.change, "txtPasswordOld")->text().isEmpty());
            QCOMPARE(g.field(g.change, "txtPasswordNew")->text(), newPw);
            QCOMPARE(g.field(g.change, "txtConferma")->text(), confirm);
            QCOMPARE(QApplication::focusWidget(), g.field(g.change, "txtPasswordOld"));
        } else if (message == kNotConfirmed) {
            QVERIFY(g.field(g.change, "txtPasswordNew")->text().isEmpty());
            QVERIFY(g.field(g.change, "txtConferma")->text().isEmpty());
            QCOMPARE(QApplication::focusWidget(), g.field(g.change, "txtPasswordNew"));
        } else {
            QVERIFY(g.password->isVisible());
        }
        g.change->hide();
    }

    // The cipher is weak by design: the store's permissions are what guards it.
    void changeKeepsTheStoreOwnerOnly() {
        Gate g;
        // encodeName gives the file name bytes that chmod and stat expect.
        const QByteArray native = QFile::encodeName(g.storePath());
        QVERIFY(::chmod(native.constData(), 0600) == 0);
        g.change->show();
        g.field(g.change, "txtPasswordOld")->setText(QStringLiteral("tramonda"));
        g.field(g.change, "txtPasswordNew")->setText(QStringLiteral("nuova"));
        g.field(g.change, "txtConferma")->setText(QStringLiteral("nuova"));
        g.change->cmdOKClick();
        QCOMPARE(g.app.messages().texts(), QStringList{kChanged});
        QCOMPARE(g.stored(), std::string("NUOVA"));
        struct stat st {};
        QVERIFY(::stat(native.constData(), &st) == 0);
        // The mask 07777 keeps the permission, setuid, setgid and sticky bits and drops the
        // file-type bits. The store written for the new password must still be 0600.
        QCOMPARE(int(st.st_mode & 07777), 0600);
    }

    void changeFailures_data() {
        QTest::addColumn<QByteArray>("store");
        QTest::addColumn<bool>("blockWrite");
        // A store whose value is not hexadecimal cannot be checked, so the change fails before
        // anything is written.
        QTest::newRow("stored value not hexadecimal")
            << QByteArray("[Accesso]\r\nValore=XY\r\n") << false;
        QTest::newRow("store cannot be written")
            << QByteArray("[Accesso]\r\nValore=EE3A47DF1D6AE6E6\r\n") << true;
    }
    void changeFailures() {
        QFETCH(QByteArray, store);
        QFETCH(bool, blockWrite);
        Gate g(store);
        if (blockWrite) // a folder stands where the new store would be written
            QVERIFY(QDir().mkpath(g.storePath() + QStringLiteral(".new")));
        g.change->show();
        g.field(g.change, "txtPasswordOld")->setText(QStringLiteral("tramonda"));
        g.field(g.change, "txtPasswordNew")->setText(QStringLiteral("nuova"));
        g.field(g.change, "txtConferma")->setText(QStringLiteral("nuova"));
        g.change->cmdOKClick();
        // Both failures show the same message and leave the change window open.
        QCOMPARE(g.app.messages().texts(), QStringList{kChangeFailure});
        QVERIFY(g.change->isVisible());
        QFile f(g.storePath());
        QVERIFY(f.open(QIODevice::ReadOnly));
        // The store must still hold exactly the bytes Gate wrote.
        QCOMPARE(f.readAll(), store);
        g.change->hide();
    }
};

// QTEST_MAIN creates the application object that the windows need.
QTEST_MAIN(TestPasswordWindows)
#include "test_passwordwindows.moc"
