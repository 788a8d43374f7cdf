/*
 * Turns images and caption labels into clickable, keyboard-reachable commands for one window by
 * filtering their events. Each add call stores a Command and installs this object as event filter
 * on its widgets; eventFilter finds the Command for the watched widget and handles hover (red
 * caption and hint text), focus (ring and first-field redirect), Enter or Space, and left-button
 * release, the last two running the action through ctx_.runCommand. Mouse moves over any widget
 * given to addBackground clear the captions and the hint bar, as reset does.
 */
#include "widgets/CommandBar.h"

#include "platform/AppContext.h"
#include "widgets/Colours.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFocusRect>

namespace {

// Drawn over a command image while it has the keyboard focus; clicks pass through it.
class FocusRing : public QWidget {
public:
    // A child of the image, so it moves with it and ringOf finds it; hidden until the image gets
    // the focus.
    explicit FocusRing(QWidget* image) : QWidget(image) {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        hide();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        QStyleOptionFocusRect option;
        option.initFrom(this);
        option.rect = rect();
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &painter, this);
    }
};

FocusRing* ringOf(QWidget* image) {
    // Direct children only, so a ring inside a nested widget is not taken for this image's.
    return image->findChild<FocusRing*>(QString(), Qt::FindDirectChildrenOnly);
}

// Reached with Tab and run with Enter or Space, like a button.
void reachFromKeyboard(QWidget* image) {
    // An image that already takes the focus keeps its policy and gets no ring; only images with no
    // focus become Tab stops with a ring, which also leaves a second call with nothing to do.
    if (image->focusPolicy() != Qt::NoFocus)
        return;
    image->setFocusPolicy(Qt::TabFocus);
    new FocusRing(image);
}

// The first widget of the window that takes the focus by click as well (a field or a button).
QWidget* firstField(QWidget* window) {
    // Walks the focus chain once around from the window, skipping command images, which take Tab
    // focus only, and anything hidden or disabled.
    for (QWidget* w = window->nextInFocusChain(); w && w != window; w = w->nextInFocusChain())
        if ((w->focusPolicy() & Qt::ClickFocus) && w->isVisible() && w->isEnabled())
            return w;
    return nullptr;
}

} // namespace

CommandBar::CommandBar(AppContext& ctx, QLabel* infoBar, QColor normalCaption, QObject* parent)
    : QObject(parent), ctx_(ctx), infoBar_(infoBar), normal_(std::move(normalCaption)) {}

void CommandBar::add(QWidget* image, QLabel* caption, const QString& description,
                     std::function<void()> action) {
    // inBar is set only when there is a caption: a captionless command shows its description as a
    // tooltip instead.
    commands_.push_back({image, caption, description, std::move(action), caption != nullptr});
    reachFromKeyboard(image);
    // The caption may be null; the cast lets both go in one initializer list.
    for (QWidget* w : {image, static_cast<QWidget*>(caption)}) {
        if (!w)
            continue;
        w->installEventFilter(this);
        w->setCursor(Qt::PointingHandCursor);
    }
    if (caption)
        paintCaption(caption, normal_);
    else
        image->setToolTip(description);
}

void CommandBar::addIcon(QWidget* image, const QString& tooltip, const QString& description,
                         std::function<void()> action) {
    // Without an action the icon only describes itself: no Tab stop and no hand cursor, though its
    // description still reaches the bar.
    if (action) {
        reachFromKeyboard(image);
        image->setCursor(Qt::PointingHandCursor);
    }
    commands_.push_back({image, nullptr, description, std::move(action), true});
    image->installEventFilter(this);
    if (!tooltip.isEmpty())
        image->setToolTip(tooltip);
}

void CommandBar::addHint(QWidget* widget, const QString& description,
                         std::function<void()> action) {
    // A hint is an icon command with no tooltip.
    addIcon(widget, QString(), description, std::move(action));
}

void CommandBar::addBackground(QWidget* background) {
    background->setMouseTracking(true);
    background->installEventFilter(this);
    backgrounds_.push_back(background);
}

void CommandBar::reset() {
    for (const Command& c : commands_)
        if (c.caption)
            paintCaption(c.caption, normal_);
    if (infoBar_)
        infoBar_->clear();
}

const CommandBar::Command* CommandBar::commandOf(QObject* w) const {
    // First match wins, so a widget registered twice resolves to its earliest command.
    for (const Command& c : commands_)
        if (c.image == w || c.caption == w)
            return &c;
    return nullptr;
}

void CommandBar::hover(const Command& c) {
    // Icons, arrows and buttons without a caption only describe themselves: the captions stay.
    if (c.caption)
        for (const Command& other : commands_)
            if (other.caption)
                paintCaption(other.caption, &other == &c ? colours::kHover : normal_);
    if (infoBar_ && c.inBar)
        infoBar_->setText(c.description);
}

void CommandBar::paintCaption(QLabel* caption, const QColor& colour) {
    QPalette p = caption->palette();
    p.setColor(QPalette::WindowText, colour);
    caption->setPalette(p);
}

bool CommandBar::eventFilter(QObject* watched, QEvent* event) {
    // Events of unregistered widgets, such as the backgrounds, fall through to the mouse-move
    // check at the end.
    if (const Command* c = commandOf(watched)) {
        switch (event->type()) {
        case QEvent::Enter:
            hover(*c);
            break;
        case QEvent::Show: // a window's style sheet may have reset the palette when polishing it
            if (watched == c->caption)
                paintCaption(c->caption, normal_);
            break;
        case QEvent::FocusIn:
            // A window that opens gives its first command the focus by tab order; the user
            // expects it in the first field.
            if (static_cast<QFocusEvent*>(event)->reason() == Qt::ActiveWindowFocusReason &&
                ringOf(c->image))
                if (QWidget* field = firstField(c->image->window())) {
                    field->setFocus(Qt::OtherFocusReason);
                    break;
                }
            if (FocusRing* ring = ringOf(c->image)) {
                ring->resize(c->image->size());
                ring->show();
            }
            hover(*c);
            break;
        case QEvent::FocusOut: {
            if (FocusRing* ring = ringOf(c->image))
                ring->hide();
            // Tabbing on to a field leaves no command lit; the next command lights itself.
            const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
            if (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason)
                reset();
            break;
        }
        case QEvent::KeyPress: {
            const int key = static_cast<QKeyEvent*>(event)->key();
            // Keys count only on the image, not the caption, and only for commands with an action;
            // the event is consumed so the key does nothing else.
            if (watched == c->image && c->action &&
                (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space)) {
                // Copied for the same reason as on release: c points into commands_, which the
                // command may rebuild.
                auto action = c->action;
                ctx_.runCommand(action);
                return true;
            }
            break;
        }
        case QEvent::MouseButtonRelease: {
            if (c->action && isClick(watched, event)) {
                auto action = c->action; // the command may rebuild the bar
                ctx_.runCommand(action);
                return true;
            }
            break;
        }
        default:
            break;
        }
        return false;
    }
    // A move over a background clears the captions and the bar.
    if (event->type() == QEvent::MouseMove)
        reset();
    return false;
}

bool CommandBar::isClick(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::MouseButtonRelease || !watched->isWidgetType())
        return false;
    const auto* me = static_cast<QMouseEvent*>(event);
    // The release goes to the widget that got the press, so a release position outside its rect
    // means the press was dragged off.
    return me->button() == Qt::LeftButton &&
           static_cast<QWidget*>(watched)->rect().contains(me->position().toPoint());
}
