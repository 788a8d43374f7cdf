/*
 * Starts and runs the program. run builds the application and the context with the desktop
 * services and takes the program-folder lock. startRun then creates every window through a
 * registry hook that puts the password window on screen as soon as it is added. Once all windows
 * exist, accepting the password shows the main window; a failure during creation hides the
 * password window and reports the error instead.
 */
#include "app/Startup.h"

#include "access/TfrmCambiaPassword.h"
#include "access/TfrmPassword.h"
#include "app/TfrmHelpForm.h"
#include "app/TfrmInfo.h"
#include "app/TfrmSplash.h"
#include "app/TfrmViaggi.h"
#include "calendar/DepartureListing.h"
#include "calendar/TfrmCalendario.h"
#include "destinations/TfrmDestinazioni.h"
#include "destinations/TfrmImportaDest.h"
#include "destinations/TfrmRicerca.h"
#include "media/Resources.h"
#include "office/TfrmImminenti.h"
#include "platform/AppContext.h"
#include "platform/Italian.h"
#include "platform/Product.h"
#include "travelers/TfrmClienti.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QLockFile>
#include <QWindow>
#include <exception>

namespace startup {

// How long the start waits for the desktop to put the password window on screen.
constexpr int kExposeWaitMs = 500;

Services desktopServices() {
    Services s;
    s.messages = std::make_unique<QtMessages>();
    s.fileDialogs = std::make_unique<QtFileDialogs>();
    s.shell = std::make_unique<DesktopShell>();
    s.clock = std::make_unique<SystemClock>();
    s.modal = std::make_unique<QtModalDialogs>();
    s.sound = std::make_unique<QtSound>();
    // Built last: the printer takes the messages and shell objects already stored in s, so those
    // two must be made first.
    s.printer = std::make_unique<QtPrinter>(*s.messages, *s.shell);
    return s;
}

bool lockProgramFolder(AppContext& ctx, QLockFile& lock) {
    lock.setStaleLockTime(0); // stale only when the process that took it is gone
    // tryLock(0) never waits. Only LockFailedError, meaning another live holder, refuses the run;
    // any other error lets the run go on without a lock.
    if (lock.tryLock(0) || lock.error() != QLockFile::LockFailedError)
        return true;
    ctx.messages().show(QStringLiteral("%1 è già in esecuzione nella cartella \"%2\".")
                            .arg(QString::fromLatin1(product::kName),
                                 QDir::toNativeSeparators(QDir::cleanPath(ctx.programFolder()))));
    return false;
}

void createWindows(AppContext& ctx) {
    WindowRegistry& windows = ctx.windows();
    // Added first, so the registry hook in startRun shows it before the other windows are built.
    windows.add(std::make_unique<TfrmPassword>(ctx));
    windows.add(std::make_unique<TfrmViaggi>(ctx));
    windows.add(std::make_unique<TfrmHelpForm>(ctx));
    windows.add(std::make_unique<TfrmInfo>(ctx));
    windows.add(std::make_unique<TfrmSplash>(ctx));
    windows.add(std::make_unique<TfrmDestinazioni>(ctx));
    windows.add(std::make_unique<TfrmClienti>(ctx));
    windows.add(std::make_unique<TfrmImminenti>(ctx));
    windows.add(std::make_unique<TfrmRicerca>(ctx));
    windows.add(std::make_unique<TfrmImportaDest>(ctx));
    windows.add(std::make_unique<TfrmCalendario>(ctx));
    windows.add(std::make_unique<TfrmPartenzeImm>(ctx));
    windows.add(std::make_unique<TfrmPartenzeMese>(ctx));
    windows.add(std::make_unique<TfrmPartenzeRandom>(ctx));
    windows.add(std::make_unique<TfrmCambiaPassword>(ctx));
}

namespace {

// Shows the password window and lets it paint before the other windows are built: the user
// sees it at once, and what they type waits in the queue until every window exists.
void showAtOnce(TfrmPassword& password) {
    password.show();
    password.activateWindow();
    QElapsedTimer waited;
    waited.start();
    // Handles non-input events only, in slices of up to 10 ms. The do-while runs at least once and
    // stops when the window is exposed, has no native handle, or 500 ms have passed.
    do
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents, 10);
    while (password.windowHandle() && !password.windowHandle()->isExposed() &&
           waited.elapsed() < kExposeWaitMs);
}

} // namespace

bool startRun(AppContext& ctx, const std::function<void(AppContext&)>& create) noexcept {
    // Never shown on a failed start.
    auto hidePassword = [&ctx] {
        if (auto* password = ctx.windows().find<TfrmPassword>())
            password->hide();
    };
    try {
        // Installed before create and removed right after it, so only windows added during
        // creation go through showAtOnce.
        ctx.windows().setAddedHook([](QWidget& w) {
            if (auto* password = qobject_cast<TfrmPassword*>(&w))
                showAtOnce(*password);
        });
        create(ctx);
        ctx.windows().setAddedHook(nullptr);
        auto* password = ctx.windows().find<TfrmPassword>();
        auto* mainWindow = ctx.windows().find<TfrmViaggi>();
        // Thrown into the handler below, so a missing window is reported like any other start
        // failure.
        if (!password || !mainWindow)
            throw std::logic_error("the password and main windows are missing");
        // Using mainWindow as the context ends the connection if the main window is destroyed
        // before the password is accepted.
        QObject::connect(password, &TfrmPassword::passwordAccepted, mainWindow, [mainWindow] {
            mainWindow->show();
            mainWindow->raise();
            mainWindow->activateWindow();
        });
        // Shown and activated again so that it is the active window after the remaining windows
        // were built.
        password->show();
        password->activateWindow();
        return true;
    } catch (const std::exception& e) {
        // create may have thrown before the hook was cleared, so each handler clears it too.
        ctx.windows().setAddedHook(nullptr);
        hidePassword();
        ctx.runCommand([&] {
            ctx.messages().reportError(
                QStringLiteral("Impossibile avviare %1.\r\n\r\n%2")
                    .arg(QString::fromLatin1(product::kName), QString::fromLocal8Bit(e.what())));
        });
    } catch (...) {
        ctx.windows().setAddedHook(nullptr);
        hidePassword();
        ctx.runCommand([&] {
            ctx.messages().reportError(
                QStringLiteral("Impossibile avviare %1.").arg(QString::fromLatin1(product::kName)));
        });
    }
    return false;
}

int run(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QString::fromLatin1(product::kName));
    // The run ends through the application context only (main or password window left).
    QApplication::setQuitOnLastWindowClosed(false);
    speakItalian(app);
    res::init();
    QApplication::setWindowIcon(QIcon(QString::fromLatin1(res::kAppIcon)));

    AppContext ctx(QCoreApplication::applicationDirPath(), desktopServices());
    // The lock lives on the stack of run, so it stays held until app.exec() returns.
    QLockFile lock(ctx.filePath(QString::fromLatin1(kLockFileName)));
    if (!lockProgramFolder(ctx, lock))
        return 1;
    if (!startRun(ctx))
        return 1;
    return app.exec();
}

} // namespace startup
