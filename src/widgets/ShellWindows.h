#pragma once
// What the archive windows need of the application's shell windows, found through the window
// registry (WindowRegistry::find<HelpWindow>()) without depending on the shell itself.
#include <QString>

namespace help {
// A help topic: a title and paragraphs separated by CR LF CR LF.
struct Topic {
    QString title;
    QString text;
};
} // namespace help

// The help window: shows a caller's topic modally.
class HelpWindow {
public:
    virtual ~HelpWindow() = default;
    virtual void showTopic(const QString& title, const QString& text) = 0;
    void showTopic(const help::Topic& topic) { showTopic(topic.title, topic.text); }
};

// The main window, shown again when an archive window closes.
class HomeWindow {
public:
    virtual ~HomeWindow() = default;
    virtual void showAgain() = 0;
};
