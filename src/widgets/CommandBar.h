#pragma once
// Commands drawn as an image with a caption label. Releasing the mouse over either runs the
// command; while the mouse is over one, the hint bar shows its description and its caption
// turns red. Moving over the background resets the captions and empties the bar. From the
// keyboard a command image takes the focus with Tab (showing a focus ring and its hint) and runs
// with Enter or Space.
#include <QColor>
#include <QObject>
#include <QString>
#include <functional>
#include <vector>

class AppContext;
class QLabel;
class QWidget;

class CommandBar : public QObject {
public:
    // infoBar may be null for windows without a hint bar. normalCaption: navy or black.
    CommandBar(AppContext& ctx, QLabel* infoBar, QColor normalCaption, QObject* parent);

    // caption may be null (a small icon command: its description becomes its tooltip).
    void add(QWidget* image, QLabel* caption, const QString& description,
             std::function<void()> action);
    // A small icon command of a window with a hint bar: its description goes to the bar, and
    // tooltip (when not empty) shows over it.
    void addIcon(QWidget* image, const QString& tooltip, const QString& description,
                 std::function<void()> action);
    // An arrow or a button: the mouse over it shows its description in the bar. action, when
    // given, runs on release like a command's; a button runs its own clicks and passes none.
    void addHint(QWidget* widget, const QString& description, std::function<void()> action = {});
    // Mouse moves over these widgets reset the captions and the bar.
    void addBackground(QWidget* background);
    void reset();

    // A left-button release over the widget that got the press: what runs a command or a link.
    // A press dragged off before the release runs nothing.
    static bool isClick(QObject* watched, QEvent* event);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Command {
        QWidget* image;
        QLabel* caption;
        QString description;
        std::function<void()> action; // empty for hints
        bool inBar;                   // the description goes to the hint bar
    };
    const Command* commandOf(QObject* w) const;
    void hover(const Command& c);
    void paintCaption(QLabel* caption, const QColor& colour);

    AppContext& ctx_;
    QLabel* infoBar_;
    QColor normal_;
    std::vector<Command> commands_;
    std::vector<QWidget*> backgrounds_;
};
