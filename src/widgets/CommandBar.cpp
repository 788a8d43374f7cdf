#include "widgets/CommandBar.h"

#include "platform/AppContext.h"
#include "widgets/Colours.h"

#include <QLabel>
#include <QMouseEvent>

CommandBar::CommandBar(AppContext& ctx, QLabel* infoBar, QColor normalCaption, QObject* parent)
    : QObject(parent), ctx_(ctx), infoBar_(infoBar), normal_(std::move(normalCaption)) {}

void CommandBar::add(QWidget* image, QLabel* caption, const QString& description,
                     std::function<void()> action) {
    commands_.push_back({image, caption, description, std::move(action)});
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
    for (const Command& c : commands_)
        if (c.image == w || c.caption == w)
            return &c;
    return nullptr;
}

void CommandBar::hover(const Command& c) {
    for (const Command& other : commands_)
        if (other.caption)
            paintCaption(other.caption, &other == &c ? colours::kHover : normal_);
    if (infoBar_ && c.caption)
        infoBar_->setText(c.description);
}

void CommandBar::paintCaption(QLabel* caption, const QColor& colour) {
    QPalette p = caption->palette();
    p.setColor(QPalette::WindowText, colour);
    caption->setPalette(p);
}

bool CommandBar::eventFilter(QObject* watched, QEvent* event) {
    if (const Command* c = commandOf(watched)) {
        switch (event->type()) {
        case QEvent::Enter:
            hover(*c);
            break;
        case QEvent::Show: // a window's style sheet may have reset the palette when polishing it
            if (watched == c->caption)
                paintCaption(c->caption, normal_);
            break;
        case QEvent::MouseButtonRelease:
            if (isClick(watched, event)) {
                auto action = c->action; // the command may rebuild the bar
                ctx_.runCommand(action);
                return true;
            }
            break;
        default:
            break;
        }
        return false;
    }
    if (event->type() == QEvent::MouseMove)
        reset();
    return false;
}

bool CommandBar::isClick(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::MouseButtonRelease || !watched->isWidgetType())
        return false;
    const auto* me = static_cast<QMouseEvent*>(event);
    return me->button() == Qt::LeftButton &&
           static_cast<QWidget*>(watched)->rect().contains(me->position().toPoint());
}
