/*
 * Drives the main window, the help form and the about window through a fixture that registers
 * them, with the splash window, in the test app's window registry. Tests find controls by object
 * name, press them with the mouse and then check what the test doubles recorded: shell calls with
 * their target and verb, the class names of windows shown modally, and the messages reported.
 * centredPosition is checked as a plain function against hand-worked numbers. The link tests grab
 * the drawn pixels, so they see the colour the style sheets produce.
 */
#include "app/TfrmHelpForm.h"
#include "app/TfrmInfo.h"
#include "app/TfrmSplash.h"
#include "app/TfrmViaggi.h"
#include "media/Resources.h"
#include "TestDoubles.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QTest>

namespace {

// Each test builds a fresh fixture, so the shell calls, modal records and messages of one test
// never reach another.
struct MainWindow {
    TestApp app;
    TfrmViaggi* main;
    TfrmHelpForm* help;

    MainWindow() {
        WindowRegistry& w = app.context().windows();
        // The registry takes ownership of each window, and the references it returns give the
        // pointers kept here for the main and help windows.
        main = &w.add(std::make_unique<TfrmViaggi>(app.context()));
        help = &w.add(std::make_unique<TfrmHelpForm>(app.context()));
        w.add(std::make_unique<TfrmInfo>(app.context()));
        // The about and splash windows are not kept; tests reach the about window through
        // find<TfrmInfo>() and see the splash only in the modal records.
        w.add(std::make_unique<TfrmSplash>(app.context(), 7u));
    }
    QLabel* label(QWidget* w, const char* name) { return w->findChild<QLabel*>(QLatin1String(name)); }
    // This helper makes a full left click, pressed and released inside the control; QVERIFY2
    // reports the control's name if no child has it.
    void release(QWidget* w, const char* name) {
        QWidget* target = w->findChild<QWidget*>(QLatin1String(name));
        QVERIFY2(target, name);
        QTest::mouseClick(target, Qt::LeftButton);
    }
    // Pressed on the control, released outside it.
    void dragOff(QWidget* w, const char* name) {
        QWidget* target = w->findChild<QWidget*>(QLatin1String(name));
        QVERIFY2(target, name);
        QTest::mousePress(target, Qt::LeftButton);
        // The release at (-5, height + 5) is left of and below the control, so the press does not
        // end in a click on it.
        QTest::mouseRelease(target, Qt::LeftButton, {}, QPoint(-5, target->height() + 5));
    }
};

} // namespace

class TestMainWindow : public QObject {
    Q_OBJECT
private slots:
    // Runs once, before the first test function.
    void initTestCase() { res::init(); }

    void opensMaximizedWithItsCaption() {
        MainWindow m;
        QCOMPARE(m.main->windowTitle(), QStringLiteral("Tramonda ©"));
        QCOMPARE(m.main->minimumSize(), QSize(800, 582));
        QVERIFY(m.main->windowState() & Qt::WindowMaximized);
        QVERIFY(!m.label(m.main, "lblSlogan")->text().isEmpty());
        QVERIFY(m.label(m.main, "lblWeb")->text().contains(QStringLiteral("info@tramonda.example")));
    }

    void centring_data() {
        QTest::addColumn<QSize>("window");
        QTest::addColumn<QSize>("group");
        QTest::addColumn<QPoint>("position");
        // Each expected position is half the size difference less 4 across and 18 down: (1024 -
        // 600) / 2 - 4 = 208 and (768 - 400) / 2 - 18 = 166.
        QTest::newRow("even sizes") << QSize(1024, 768) << QSize(600, 400) << QPoint(208, 166);
        QTest::newRow("odd sizes, halves toward zero") << QSize(801, 583) << QSize(301, 201) << QPoint(246, 173);
        // A group wider than the window gives a negative x, (800 - 900) / 2 - 4 = -54, so
        // centredPosition itself does not clamp.
        QTest::newRow("group wider than window") << QSize(800, 582) << QSize(900, 300) << QPoint(-54, 123);
    }
    void centring() {
        QFETCH(QSize, window);
        QFETCH(QSize, group);
        QFETCH(QPoint, position);
        QCOMPARE(CentredWindow::centredPosition(window, group), position);
    }

    void groupCentredAfterResize() {
        MainWindow m;
        // Leaving the maximized state lets the 1000 x 700 size take effect.
        m.main->setWindowState(Qt::WindowNoState);
        m.main->resize(1000, 700);
        m.main->show();
        QVERIFY(QTest::qWaitForWindowExposed(m.main));
        QWidget* group = m.main->findChild<QWidget*>(QStringLiteral("grpContainer"));
        const QPoint expected = CentredWindow::centredPosition(m.main->frameGeometry().size(), group->size());
        // The group is expected at the centred position clamped at zero, computed from the frame
        // size rather than the client size.
        QCOMPARE(group->pos(), QPoint(qMax(0, expected.x()), qMax(0, expected.y())));
        m.main->hide();
    }

    void guideShowsTheOverviewTopic() {
        MainWindow m;
        m.release(m.main, "imgGuida");
        // The help window is recorded as shown modally, under its class name.
        QCOMPARE(m.app.modal().shown(), QStringList{QStringLiteral("TfrmHelpForm")});
        QCOMPARE(m.help->title(), QStringLiteral("Uno sguardo a Tramonda ©"));
        // The topic text holds 12 paragraphs separated by blank lines.
        QCOMPARE(m.help->topic().split(QStringLiteral("\n\n")).size(), 12);
        QCOMPARE(m.help->windowTitle(), QStringLiteral(" Guida in linea"));
    }

    void infoAndCreditsShownModally() {
        MainWindow m;
        m.release(m.main, "imgInfo");
        m.release(m.main, "imgCopyright");
        // The records follow click order: the about window first, then the credits splash.
        QCOMPARE(m.app.modal().shown(), (QStringList{QStringLiteral("TfrmInfo"), QStringLiteral("TfrmSplash")}));
    }

    void shellCommands_data() {
        // Each row names the window, the control, whether the shell succeeds, the target expected
        // and the message expected, which is empty when none is expected.
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("control");
        QTest::addColumn<bool>("shellSucceeds");
        QTest::addColumn<QString>("target");
        QTest::addColumn<QString>("message");
        const QString mail = QStringLiteral(
            "mailto:info@tramonda.example?subject=Software Tramonda&body=Salve, desidererei avere le "
            "seguenti informazioni sul software in oggetto:");
        const QString web = QStringLiteral("https://www.tramonda.example/");
        const QString mailFailed = QStringLiteral("Invio e-mail non riuscito.");
        const QString webFailed =
            QStringLiteral("Impossibile aprire il sito \"https://www.tramonda.example/\".");
        QTest::newRow("mail link") << "TfrmViaggi" << "lblWeb" << true << mail << QString();
        QTest::newRow("mail link failing") << "TfrmViaggi" << "lblWeb" << false << mail << mailFailed;
        QTest::newRow("web page") << "TfrmViaggi" << "imgAnimata" << true << web << QString();
        QTest::newRow("web page failing") << "TfrmViaggi" << "imgAnimata" << false << web << webFailed;
        QTest::newRow("about: mail label") << "TfrmInfo" << "lblMail" << true << mail << QString();
        QTest::newRow("about: mail icon failing") << "TfrmInfo" << "imgMail" << false << mail << mailFailed;
        QTest::newRow("about: web label") << "TfrmInfo" << "lblSito" << true << web << QString();
        QTest::newRow("about: web icon failing") << "TfrmInfo" << "imgSito" << false << web << webFailed;
    }
    void shellCommands() {
        QFETCH(QString, window);
        QFETCH(QString, control);
        QFETCH(bool, shellSucceeds);
        QFETCH(QString, target);
        QFETCH(QString, message);
        MainWindow m;
        QWidget* w = window == QLatin1String("TfrmInfo") ? static_cast<QWidget*>(m.app.context().windows().find<TfrmInfo>())
                                                         : m.main;
        m.app.shell().setResult(shellSucceeds);
        m.release(w, qPrintable(control));
        QTest::mouseClick(w->findChild<QWidget*>(control), Qt::RightButton); // only the left button opens
        m.dragOff(w, qPrintable(control)); // released away from the link: nothing opens
        // Of the three gestures only the first left click opens something, so exactly one call is
        // recorded.
        QCOMPARE(m.app.shell().calls().size(), size_t(1));
        QCOMPARE(m.app.shell().calls().front().target, target);
        // A failing shell call reports exactly one message, and a succeeding one reports none.
        QCOMPARE(m.app.messages().texts(), message.isEmpty() ? QStringList() : QStringList{message});
    }

    void helpOpensTheGuideAndReportsAFailure() {
        MainWindow m;
        m.app.shell().setResult(false);
        // The two completed clicks, on the label and on the icon, each call the shell; the two
        // drag-offs add nothing.
        m.release(m.help, "lblPDF");
        m.release(m.help, "imgPDF");
        m.dragOff(m.help, "lblPDF");
        m.dragOff(m.help, "imgPDF");
        QCOMPARE(m.app.shell().calls().size(), size_t(2));
        for (const auto& call : m.app.shell().calls()) {
            QCOMPARE(call.target, m.app.path(QStringLiteral("Guida.pdf")));
            // The guide is opened with an empty verb, unlike the Open and open verbs of the web
            // and mail links.
            QVERIFY(call.verb.isEmpty());
        }
        const QString failed = QStringLiteral("Impossibile aprire la guida \"%1\".")
                                   .arg(m.app.path(QStringLiteral("Guida.pdf")));
        // Each failure adds its own message, so the same text appears twice.
        QCOMPARE(m.app.messages().texts(), (QStringList{failed, failed}));
    }

    // Rendered, not read back from the label: the windows' style sheets decide what is drawn.
    void linksColouredAsDrawn_data() {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("link");
        QTest::addColumn<QColor>("normal");
        QTest::newRow("help guide link, white") << "TfrmHelpForm" << "lblPDF" << QColor(Qt::white);
        QTest::newRow("about mail link, navy") << "TfrmInfo" << "lblMail" << QColor(0, 0, 128);
        QTest::newRow("about web link, navy") << "TfrmInfo" << "lblSito" << QColor(0, 0, 128);
    }
    void linksColouredAsDrawn() {
        QFETCH(QString, window);
        QFETCH(QString, link);
        QFETCH(QColor, normal);
        MainWindow m;
        QWidget* w = window == QLatin1String("TfrmHelpForm") ? static_cast<QWidget*>(m.help)
                                                              : m.app.context().windows().find<TfrmInfo>();
        QLabel* label = m.label(w, qPrintable(link));
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        // How many of the link's pixels are drawn exactly in a colour.
        const auto drawnIn = [&](const QColor& colour) {
            // Only the label's rectangle, mapped into window coordinates, is grabbed, so matching
            // pixels elsewhere in the window are not counted.
            const QImage shot = w->grab(QRect(label->mapTo(w, QPoint()), label->size())).toImage();
            int count = 0;
            for (int y = 0; y < shot.height(); ++y)
                for (int x = 0; x < shot.width(); ++x)
                    count += shot.pixelColor(x, y) == colour;
            return count;
        };
        const QColor red(Qt::red);
        // Before any hover the link shows its normal colour and no pure red.
        QVERIFY(drawnIn(normal) > 0);
        QCOMPARE(drawnIn(red), 0);

        QEvent enter(QEvent::Enter);
        QApplication::sendEvent(label, &enter);
        // Entering the link turns part of its drawing red.
        QVERIFY(drawnIn(red) > 0);

        // The mouse goes away: off the link and over the window.
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(label, &leave);
        QMouseEvent move(QEvent::MouseMove, QPointF(5, 5), QPointF(5, 5), Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
        QApplication::sendEvent(w, &move);
        QVERIFY(drawnIn(normal) > 0);
        QCOMPARE(drawnIn(red), 0);
        w->hide();
    }
};

QTEST_MAIN(TestMainWindow)
#include "test_mainwindow.moc"
