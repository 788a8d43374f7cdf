#pragma once
// The two long-lived windows every feature window returns to, reached through the window
// registry by what they do, so feature windows need not know the application's classes.
#include <QString>

class AppContext;

namespace help {
// A help topic: a title and paragraphs separated by CR LF CR LF.
struct Topic {
    QString title;
    QString text;
};
} // namespace help

// The help window: shows one caller's topic modally.
class HelpViewer {
public:
    virtual ~HelpViewer() = default;
    virtual void showTopic(const QString& title, const QString& text) = 0;
};

// The main window, shown again when an archive window closes.
class HomeWindow {
public:
    virtual ~HomeWindow() = default;
};

namespace sharedwindows {
void showHelp(AppContext& ctx, const help::Topic& topic);
void showHome(AppContext& ctx);
} // namespace sharedwindows
