/*
 * Starts the program: the application, language and resources are set up, then a context holding
 * the real services. Every long-lived window is built once and registered, and the registry owns
 * them. Only the password window is shown; its passwordAccepted signal brings up the main window,
 * and the event loop runs until the application quits.
 */
#include "access/TfrmCambiaPassword.h"
#include "access/TfrmPassword.h"
#include "app/TfrmHelpForm.h"
#include "app/TfrmInfo.h"
#include "app/TfrmSplash.h"
#include "app/TfrmViaggi.h"
#include "calendar/DepartureListing.h"
#include "calendar/TfrmCalendario.h"
#include "media/Resources.h"
#include "office/TfrmImminenti.h"
#include "platform/AppContext.h"
#include "platform/Italian.h"
#include "platform/Product.h"

#include <QApplication>

namespace {

// The desktop implementations of each service; AppContext receives them as one Services value.
Services realServices() {
    Services s;
    s.messages = std::make_unique<QtMessages>();
    s.fileDialogs = std::make_unique<QtFileDialogs>();
    s.shell = std::make_unique<DesktopShell>();
    s.clock = std::make_unique<SystemClock>();
    s.modal = std::make_unique<QtModalDialogs>();
    s.sound = std::make_unique<QtSound>();
    return s;
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QString::fromLatin1(product::kName));
    QApplication::setQuitOnLastWindowClosed(false); // the run ends by the main or password window only
    speakItalian(app);
    res::init();
    QApplication::setWindowIcon(QIcon(QString::fromLatin1(res::kAppIcon)));

    // The program folder passed to the context is the executable's own folder.
    AppContext ctx(QCoreApplication::applicationDirPath(), realServices());
    WindowRegistry& windows = ctx.windows();

    // Every long-lived window is created once, in this order; only the password window is shown.
    auto& password = windows.add(std::make_unique<TfrmPassword>(ctx));
    auto& mainWindow = windows.add(std::make_unique<TfrmViaggi>(ctx));
    windows.add(std::make_unique<TfrmHelpForm>(ctx));
    windows.add(std::make_unique<TfrmInfo>(ctx));
    windows.add(std::make_unique<TfrmSplash>(ctx));
    windows.add(std::make_unique<TfrmImminenti>(ctx));
    windows.add(std::make_unique<TfrmCalendario>(ctx));
    windows.add(std::make_unique<TfrmPartenzeImm>(ctx));
    windows.add(std::make_unique<TfrmPartenzeMese>(ctx));
    windows.add(std::make_unique<TfrmPartenzeRandom>(ctx));
    windows.add(std::make_unique<TfrmCambiaPassword>(ctx));

    // The main window is the connection's context object, so the lambda stops being called if that
    // window is destroyed.
    QObject::connect(&password, &TfrmPassword::passwordAccepted, &mainWindow, [&mainWindow] {
        mainWindow.show();
        mainWindow.raise();
        mainWindow.activateWindow();
    });
    password.show();
    password.activateWindow();
    // Returns the event loop's exit code once the application quits.
    return app.exec();
}
