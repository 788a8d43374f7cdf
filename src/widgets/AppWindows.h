#pragma once
// The application's shared windows as the archive windows reach them: found in the registry of
// long-lived windows by what they do, so that no archive needs the application's own classes.
#include <QString>
#include <functional>

class QWidget;

class AppContext;

namespace help {
// A help topic: a title and paragraphs separated by CR LF CR LF.
struct Topic {
    QString title;
    QString text;
};
} // namespace help

// The help window.
class HelpViewer {
public:
    virtual ~HelpViewer() = default;
    // Shows the topic modally.
    virtual void showTopic(const QString& title, const QString& text) = 0;
};

// The main window, shown again whenever an archive window closes.
class HomeWindow {
public:
    virtual ~HomeWindow() = default;
    virtual void showHome() = 0;
};

// An archive window, told that its files were replaced under it: it lets go of what it holds of
// the old ones and starts again from a new, empty card.
class ArchiveReloadable {
public:
    virtual ~ArchiveReloadable() = default;
    virtual void reloadArchives() = 0;
};

namespace app_windows {
// Nothing happens when the run has no such window.
void showHelp(AppContext& ctx, const help::Topic& topic);
void showHome(AppContext& ctx);
// Every archive window of the run reloads.
void reloadArchives(AppContext& ctx);
// F1 anywhere in window shows its help, as its "Guida" command does.
void helpOnF1(QWidget* window, AppContext& ctx, std::function<void()> showHelp);
} // namespace app_windows
