/*
 * Gives line edits, plain-text edits and combo boxes their typing rules and focus behaviour. Each
 * public helper installs a small event filter or validator parented to the field, so it is
 * destroyed with the field; a filter that returns true swallows the event before the field sees
 * it. Several helpers can stack on one field, and since Qt calls the most recently installed
 * filter first, a filter added later sees keys before earlier ones. typedCharacter is the shared
 * way to tell a character key from a navigation key.
 */
#include "widgets/FieldBehaviour.h"

#include "widgets/Colours.h"

#include <QComboBox>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QRegularExpressionValidator>
#include <QTextCursor>
#include <QTextDocument>
#include <QTimer>
#include <QWidget>

namespace fields {
namespace {

void paintBase(QWidget* w, const QColor& c) {
    QPalette p = w->palette();
    p.setColor(QPalette::Base, c);
    w->setPalette(p);
}

class FocusColour : public QObject {
public:
    // Paints the normal colour at once, so the field shows it before its first focus change.
    FocusColour(QWidget* field, QColor normal) : QObject(field), normal_(std::move(normal)) {
        paintBase(field, normal_);
    }
    bool eventFilter(QObject* o, QEvent* e) override {
        auto* field = static_cast<QWidget*>(o);
        switch (e->type()) {
        case QEvent::FocusIn:
            paintBase(field, colours::kFocus);
            break;
        case QEvent::FocusOut:
            paintBase(field, normal_);
            break;
        case QEvent::Show: // a window's style sheet may have reset the palette when polishing the
                           // field
            paintBase(field, field->hasFocus() ? colours::kFocus : normal_);
            break;
        default:
            break;
        }
        return false;
    }

private:
    QColor normal_;
};

bool isEnter(QEvent* e) {
    if (e->type() != QEvent::KeyPress)
        return false;
    const int key = static_cast<QKeyEvent*>(e)->key();
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

class EnterAction : public QObject {
public:
    EnterAction(QWidget* field, std::function<void()> action)
        : QObject(field), action_(std::move(action)) {}
    bool eventFilter(QObject*, QEvent* e) override {
        if (!isEnter(e))
            return false;
        // Enter and Return are consumed after the action, so the field never handles them as well.
        action_();
        return true;
    }

private:
    std::function<void()> action_;
};

class TypingRefused : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() == QEvent::InputMethod) // accented letters from dead keys, input methods
            return true;
        if (e->type() != QEvent::KeyPress)
            return false;
        const int key = static_cast<QKeyEvent*>(e)->key();
        switch (key) {
        // Backspace empties the whole field rather than deleting one character; the cast holds
        // because only refuseTyping(QLineEdit*) installs this filter.
        case Qt::Key_Backspace:
            static_cast<QLineEdit*>(o)->clear();
            return true;
        // Tab, Enter and Escape pass on to the field and its window, so focus still moves and the
        // window still gets them; every other key, printable or not, is swallowed.
        case Qt::Key_Tab:
        case Qt::Key_Backtab:
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Escape:
            return false;
        default:
            return true;
        }
    }
};

class DigitsOnly : public QObject {
public:
    DigitsOnly(QLineEdit* field, std::function<void()> refused)
        : QObject(field), refused_(std::move(refused)) {}
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() != QEvent::KeyPress)
            return false;
        const QString typed = typedCharacter(*static_cast<QKeyEvent*>(e));
        // Navigation keys (empty), Enter and Backspace pass, and so does a single digit; anything
        // else, say "a", calls refused and is swallowed.
        if (typed.isEmpty() || typed == u'\r' || typed == u'\b' ||
            (typed.size() == 1 && typed[0] >= u'0' && typed[0] <= u'9'))
            return false;
        refused_();
        return true;
    }

private:
    std::function<void()> refused_;
};

// One character for one: the caret keeps its place and the length its limit.
class UpperCase : public QValidator {
public:
    using QValidator::QValidator;
    State validate(QString& input, int&) const override {
        // Each character is upper-cased in place and Acceptable is returned whatever the text, so
        // this validator never refuses input.
        for (QChar& c : input)
            c = c.toUpper();
        return Acceptable;
    }
};

// Selects the whole text whenever the field gets the focus, after Qt has placed the caret.
class SelectAll : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() == QEvent::FocusIn)
            QTimer::singleShot(0, o, [field = static_cast<QLineEdit*>(o)] { field->selectAll(); });
        return false;
    }
};

class ListOnly : public QObject {
public:
    ListOnly(QComboBox* list, bool emptyUnlisted) : QObject(list), emptyUnlisted_(emptyUnlisted) {}
    bool eventFilter(QObject* o, QEvent* e) override {
        auto* list = static_cast<QComboBox*>(o);
        switch (e->type()) {
        case QEvent::InputMethod:
            return true;
        case QEvent::KeyPress: {
            const auto* key = static_cast<QKeyEvent*>(e);
            if (key->key() == Qt::Key_Backspace) {
                empty(list);
                return true;
            }
            const QString t = key->text();
            // Printable keys are swallowed so the list can't be typed into or searched by letter;
            // arrows and other keys with no text, and control characters, pass.
            return !t.isEmpty() && t[0].unicode() >= 32 && t[0].unicode() != 127;
        }
        case QEvent::FocusOut:
            // On leaving, a current text that matches no item exactly is emptied, but only when
            // emptyUnlisted_ is set.
            if (emptyUnlisted_ && list->findText(list->currentText(), Qt::MatchExactly) < 0)
                empty(list);
            return false;
        default:
            return false;
        }
    }

private:
    static void empty(QComboBox* list) {
        // Index -1 leaves no item selected; an editable list also has its edit text cleared.
        list->setCurrentIndex(-1);
        if (list->isEditable())
            list->setEditText(QString());
    }
    bool emptyUnlisted_;
};

} // namespace

QString typedCharacter(const QKeyEvent& key) {
    switch (key.key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return QStringLiteral("\r");
    case Qt::Key_Backspace:
        return QStringLiteral("\b");
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Escape:
    case Qt::Key_Delete:
        return {};
    default:
        break;
    }
    const QString t = key.text();
    // Keys with no text, control characters below 32 and DEL (127) count as no character.
    if (t.isEmpty() || t[0].unicode() < 32 || t[0].unicode() == 127)
        return {};
    return t;
}

void digitsOnly(QLineEdit* field, std::function<void()> refused) {
    // The validator catches pasted non-digits, which never arrive as key presses for the filter.
    field->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), field));
    field->installEventFilter(new DigitsOnly(field, std::move(refused)));
}

void upperCaseAsTyped(QLineEdit* field) {
    field->setValidator(new UpperCase(field));
}

void limitLength(QPlainTextEdit* field, int maxLength) {
    QTextDocument* document = field->document();
    // Shared by the two lambdas: contentsChange records where the last edit inserted and how much,
    // and textChanged uses it to cut.
    auto lastInsert = std::make_shared<std::pair<int, int>>(0, 0); // position, length
    QObject::connect(document, &QTextDocument::contentsChange, field,
                     [lastInsert](int position, int, int added) {
                         *lastInsert = {position, added};
                     });
    QObject::connect(field, &QPlainTextEdit::textChanged, field, [field, maxLength, lastInsert] {
        // characterCount includes a final paragraph separator, hence the minus one.
        const int length = field->document()->characterCount() - 1; // without the last separator
        if (length <= maxLength)
            return;
        const auto [position, added] = *lastInsert;
        // Only the tail of the latest insertion is cut. Example, limit 10: 8 characters with 5
        // pasted at 3 give length 13, excess 3 and end 8; positions 5..7 go, keeping the first 2
        // pasted characters.
        const int excess = std::min(length - maxLength, added);
        const int end = std::min(position + added, length);
        QTextCursor cut(field->document());
        cut.setPosition(std::max(0, end - excess));
        cut.setPosition(end, QTextCursor::KeepAnchor);
        // The removal fires both signals again; the new length is within the limit, so the second
        // pass returns at once.
        cut.removeSelectedText();
    });
}

void selectAllOnFocus(QLineEdit* field) {
    field->installEventFilter(new SelectAll(field));
}

void highlightOnFocus(QWidget* field, const QColor& normal) {
    field->setAutoFillBackground(true);
    field->installEventFilter(new FocusColour(field, normal));
}

void onEnter(QWidget* field, std::function<void()> action) {
    field->installEventFilter(new EnterAction(field, std::move(action)));
}

void chainEnter(const QList<QWidget*>& chain) {
    // Each field but the last moves the focus to the next on Enter: for a, b, c that is a to b and
    // b to c, and c's Enter is left alone.
    for (qsizetype i = 0; i + 1 < chain.size(); ++i) {
        QWidget* next = chain[i + 1];
        onEnter(chain[i], [next] { next->setFocus(Qt::OtherFocusReason); });
    }
}

void refuseTyping(QLineEdit* field) {
    // Read-only also stops pasting and dropping.
    field->setReadOnly(true);
    field->installEventFilter(new TypingRefused(field));
}

void refuseTyping(QComboBox* list, bool emptyUnlisted) {
    // NoInsert below also keeps Enter in an editable list from adding the typed text as a new
    // item.
    if (list->isEditable())
        list->lineEdit()->setReadOnly(true); // no pasting or dropping either
    list->setInsertPolicy(QComboBox::NoInsert);
    list->installEventFilter(new ListOnly(list, emptyUnlisted));
}

} // namespace fields
