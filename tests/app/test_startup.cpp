// The start of a run and every way it ends, driven as the program runs them.
#include "TestDoubles.h"
#include "access/TfrmCambiaPassword.h"
#include "access/TfrmPassword.h"
#include "app/Startup.h"
#include "app/TfrmViaggi.h"
#include "calendar/TfrmCalendario.h"
#include "destinations/TfrmImportaDest.h"
#include "destinations/TfrmRicerca.h"
#include "media/Resources.h"
#include "office/TfrmImminenti.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QLockFile>
#include <QPushButton>
#include <QTest>
#include <algorithm>
#include <stdexcept>

namespace {

// A run started as the program starts it, with the store of the first password.
struct Run {
    TestApp app;
    bool started;

    // The password store is written into the program folder before startRun is called; the logins
    // below use "tramonda" and "TRAMONDA", and both reach the main window.
    Run() {
        QFile store(app.path(QStringLiteral("unins000.dll")));
        store.open(QIODevice::WriteOnly);
        store.write("[Accesso]\r\nValore=EE3A47DF1D6AE6E6\r\n"); // TRAMONDA
        store.close();
        started = startup::startRun(app.context());
    }
    // Dereferences the registry's find, so T must already be registered.
    template <class T> T& window() { return *app.context().windows().find<T>(); }
    // Looks a child up by object name; T defaults to QWidget for plain clicks.
    template <class T = QWidget> T* child(QWidget& w, const char* name) {
        return w.findChild<T*>(QLatin1String(name));
    }
    // Class names of the visible top-level widgets; they are compared with one-name lists, so any
    // extra visible window or dialog fails the check.
    QStringList visibleWindows() const {
        QStringList names;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible())
                names << QString::fromLatin1(w->metaObject()->className());
        return names;
    }
};

} // namespace

class TestStartup : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { res::init(); }

    void onlyThePasswordWindowAtStart() {
        Run r;
        QVERIFY(r.started);
        QCOMPARE(r.visibleWindows(), QStringList{QStringLiteral("TfrmPassword")});
        auto& password = r.window<TfrmPassword>();
        QTest::keyClicks(r.child<QLineEdit>(password, "txtPassword"), QStringLiteral("tramonda"));
        QTest::mouseClick(r.child(password, "cmdOK"), Qt::LeftButton);
        // Logging in hides the password window and leaves only the main window visible.
        QCOMPARE(r.visibleWindows(), QStringList{QStringLiteral("TfrmViaggi")});
        QVERIFY(!r.app.context().runEnded());
        // A correct password tells the user nothing.
        QVERIFY(r.app.messages().all().empty());
        r.window<TfrmViaggi>().hide();
    }

    void destinationsSearchesLiveForTheWholeRun() {
        Run r;
        // Created once, hidden, between the travelers export and the calendar.
        const auto index = [&r](QWidget* w) {
            // The registry's order of registration; a window that is not found would get the
            // list's size as its index.
            const auto all = r.app.context().windows().all<QWidget>();
            return std::find(all.begin(), all.end(), w) - all.begin();
        };
        auto& search = r.window<TfrmRicerca>();
        auto& picker = r.window<TfrmImportaDest>();
        QVERIFY(!search.isVisible());
        QVERIFY(!picker.isVisible());
        // These three checks form a chain: the search window comes right after TfrmImminenti, the
        // picker comes next, then the calendar.
        QCOMPARE(index(&search), index(&r.window<TfrmImminenti>()) + 1);
        QCOMPARE(index(&picker), index(&search) + 1);
        QCOMPARE(index(&r.window<TfrmCalendario>()), index(&picker) + 1);
    }

    void everyWayOutEndsTheRun_data() {
        QTest::addColumn<QString>("way");
        QTest::newRow("main window close box") << "main close";
        QTest::newRow("main window Esci") << "imgEsci";
        QTest::newRow("password window close box") << "password close";
        QTest::newRow("password window Esci") << "cmdEsci";
    }
    void everyWayOutEndsTheRun() {
        QFETCH(QString, way);
        Run r;
        auto& password = r.window<TfrmPassword>();
        auto& mainWindow = r.window<TfrmViaggi>();
        // The ways out through the main window need a login first; the password ways act on the
        // password window while it is still shown.
        if (way.startsWith(QLatin1String("main")) || way == "imgEsci") {
            QTest::keyClicks(r.child<QLineEdit>(password, "txtPassword"),
                             QStringLiteral("TRAMONDA"));
            QTest::mouseClick(r.child(password, "cmdOK"), Qt::LeftButton);
            QVERIFY(mainWindow.isVisible());
        }
        QVERIFY(!r.app.context().runEnded());
        if (way == "main close")
            mainWindow.close();
        else if (way == "imgEsci")
            QTest::mouseClick(r.child(mainWindow, "imgEsci"), Qt::LeftButton);
        else if (way == "password close")
            password.close();
        else
            QTest::mouseClick(r.child(password, "cmdEsci"), Qt::LeftButton);
        // Each of the four ways must leave the run ended.
        QVERIFY(r.app.context().runEnded());
        // Both windows are hidden, whichever of them is still on screen.
        mainWindow.hide();
        password.hide();
    }

    // The password window is on screen while the other windows are still being built.
    void passwordWindowShowsBeforeTheOthersAreBuilt() {
        TestApp app;
        bool shownFirst = false;
        // The builder passed in replaces the window building that startRun does by default.
        const bool started = startup::startRun(app.context(), [&](AppContext& ctx) {
            ctx.windows().add(std::make_unique<TfrmPassword>(ctx));
            // Visibility is read right after the password window is added and before the main
            // window exists, so it must already be shown by then.
            shownFirst = ctx.windows().find<TfrmPassword>()->isVisible();
            ctx.windows().add(std::make_unique<TfrmViaggi>(ctx));
        });
        QVERIFY(started);
        QVERIFY(shownFirst);
        // The main window is built but is not shown before a login.
        QVERIFY(!app.context().windows().find<TfrmViaggi>()->isVisible());
        app.context().windows().find<TfrmPassword>()->hide();
    }

    void failureWhileCreatingTheWindowsIsShown() {
        TestApp app;
        const bool started = startup::startRun(app.context(), [](AppContext& ctx) {
            ctx.windows().add(std::make_unique<TfrmPassword>(ctx));
            // Thrown after the password window has been added and shown.
            throw std::runtime_error("risorsa mancante");
        });
        // startRun catches the exception and returns false instead of letting it out.
        QVERIFY(!started);
        QCOMPARE(app.messages().all().size(), std::size_t(1));
        QCOMPARE(app.messages().all().front().kind, RecordedMessage::Error);
        // One error message: a fixed first line, a blank line, then the exception's what() text.
        QCOMPARE(app.messages().last(),
                 QStringLiteral("Impossibile avviare Tramonda.\r\n\r\nrisorsa mancante"));
        // The password window that was shown before the failure is hidden again.
        QVERIFY(!app.context().windows().find<TfrmPassword>()->isVisible());
    }

    void secondStartInTheSameFolderEnds() {
        TestApp app;
        const QString lockPath = app.path(QString::fromLatin1(startup::kLockFileName));
        QLockFile first(lockPath);
        // The first lock on the folder succeeds and tells the user nothing.
        QVERIFY(startup::lockProgramFolder(app.context(), first));
        QVERIFY(app.messages().all().empty());

        QLockFile second(lockPath);
        // A second lock on the same file fails while the first holds it, and the user is told
        // which folder is taken.
        QVERIFY(!startup::lockProgramFolder(app.context(), second));
        // cleanPath drops the separator that ends app.folder(), so a folder given as "/tmp/x/"
        // appears in the message as "/tmp/x".
        QCOMPARE(app.messages().texts(),
                 QStringList{QStringLiteral("Tramonda è già in esecuzione nella cartella \"%1\".")
                                 .arg(QDir::cleanPath(app.folder()))});

        first.unlock(); // the first run ends: a new start takes the folder
        // The same QLockFile object succeeds once the first one has unlocked.
        QVERIFY(startup::lockProgramFolder(app.context(), second));
    }

    void lockLeftByACrashedRunIsTakenOver() {
        TestApp app;
        const QString lockPath = app.path(QString::fromLatin1(startup::kLockFileName));
        QFile stale(lockPath); // pid, program name and host of a process that is gone
        QVERIFY(stale.open(QIODevice::WriteOnly));
        // With this host's name in the file, QLockFile judges the lock by whether the listed
        // process still runs here; that process is gone, so the lock counts as stale and is taken
        // over with no message.
        stale.write("2147483646\ntramonda\n" + QSysInfo::machineHostName().toUtf8() + "\n");
        stale.close();
        QLockFile lock(lockPath);
        QVERIFY(startup::lockProgramFolder(app.context(), lock));
        QVERIFY(app.messages().all().empty());
    }
};

QTEST_MAIN(TestStartup)
#include "test_startup.moc"
