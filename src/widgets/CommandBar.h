#pragma once
// Commands drawn as an image with a caption label. Releasing the mouse over either runs the
// command; while the mouse is over one, the hint bar shows its description and its caption
// turns red. Moving over the background resets the captions and empties the bar.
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
        std::function<void()> action;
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
