/*
 * Reaches the help and home windows through the window registry. When the registry holds no such
 * window, each call does nothing.
 */
#include "widgets/SharedWindows.h"

#include "platform/AppContext.h"

#include <QWidget>

namespace sharedwindows {

void showHelp(AppContext& ctx, const help::Topic& topic) {
    if (auto* viewer = ctx.windows().find<HelpViewer>())
        viewer->showTopic(topic.title, topic.text);
}

void showHome(AppContext& ctx) {
    auto* home = dynamic_cast<QWidget*>(ctx.windows().find<HomeWindow>());
    if (!home)
        return;
    home->show();
    home->raise();
    home->activateWindow();
}

} // namespace sharedwindows
