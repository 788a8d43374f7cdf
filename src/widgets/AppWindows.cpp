/*
 * Helpers that reach the shared windows through the context's window registry by what they
 * implement. Help, home and reload act on whichever registered windows provide them, and helpOnF1
 * binds F1 in a window to its help action.
 */
#include "widgets/AppWindows.h"

#include "platform/AppContext.h"

#include <QShortcut>

namespace app_windows {

void showHelp(AppContext& ctx, const help::Topic& topic) {
    if (auto* viewer = ctx.windows().find<HelpViewer>())
        viewer->showTopic(topic.title, topic.text);
}

void showHome(AppContext& ctx) {
    if (auto* home = ctx.windows().find<HomeWindow>())
        home->showHome();
}

void reloadArchives(AppContext& ctx) {
    for (auto* window : ctx.windows().all<ArchiveReloadable>())
        window->reloadArchives();
}

void helpOnF1(QWidget* window, AppContext& ctx, std::function<void()> showHelp) {
    // The shortcut is parented to the window, which owns it; ctx is captured by reference and must
    // outlive the window.
    auto* key = new QShortcut(QKeySequence(Qt::Key_F1), window);
    QObject::connect(key, &QShortcut::activated, window,
                     [&ctx, showHelp = std::move(showHelp)] { ctx.runCommand(showHelp); });
}

} // namespace app_windows
