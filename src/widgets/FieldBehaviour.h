#pragma once
// Keyboard and colour behaviour of text fields, the same in every window.
#include <QColor>
#include <QList>
#include <functional>

class QKeyEvent;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QString;
class QWidget;

namespace fields {

// Yellow while the field has the focus, `normal` after.
void highlightOnFocus(QWidget* field, const QColor& normal);
// Typing into the field replaces what it shows, however it got the focus.
void selectAllOnFocus(QLineEdit* field);
inline void highlightOnFocus(const QList<QWidget*>& list, const QColor& normal) {
    for (QWidget* f : list)
        highlightOnFocus(f, normal);
}

// Enter (Return or the keypad's Enter) in `field` runs `action` and goes no further.
void onEnter(QWidget* field, std::function<void()> action);
// Enter in each field of the chain moves the focus to the next one.
void chainEnter(const QList<QWidget*>& chain);

// A field filled from a list or a picker: every key but backspace is discarded,
// backspace empties it. Tab and Enter still move on.
void refuseTyping(QLineEdit* field);
// A drop-down list whose value comes from its entries only: typed characters are discarded,
// backspace empties it, the arrows still browse the entries. emptyUnlisted: leaving it with a
// text that is none of its entries empties it.
void refuseTyping(QComboBox* list, bool emptyUnlisted = false);

// What a key press types, as the keyboard rules of the fields see it: "\r" for Enter, "\b" for
// backspace, the character for printable keys, nothing for keys that only move, delete or run
// a shortcut.
QString typedCharacter(const QKeyEvent& key);

// A key that types anything but a digit, Enter or backspace is discarded and `refused` runs
// (it tells the user). Pasted text is held to digits as well.
void digitsOnly(QLineEdit* field, std::function<void()> refused);

// Letters become upper case as they are typed or pasted; the caret stays where it was.
void upperCaseAsTyped(QLineEdit* field);

// A multi-line field holds at most `maxLength` characters: what goes beyond is dropped from
// the end of what was just typed, pasted or put in.
void limitLength(QPlainTextEdit* field, int maxLength);

} // namespace fields
