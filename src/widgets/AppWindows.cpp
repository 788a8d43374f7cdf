#include "widgets/AppWindows.h"

#include "platform/AppContext.h"

namespace app_windows {

void showHelp(AppContext& ctx, const help::Topic& topic) {
    if (auto* viewer = ctx.windows().find<HelpViewer>())
        viewer->showTopic(topic.title, topic.text);
}

void showHome(AppContext& ctx) {
    if (auto* home = ctx.windows().find<HomeWindow>())
        home->showHome();
}

} // namespace app_windows
