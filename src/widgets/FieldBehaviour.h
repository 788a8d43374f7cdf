#pragma once
// Keyboard and colour behaviour of text fields, the same in every window.
#include <QColor>
#include <QList>
#include <functional>

class QComboBox;
class QWidget;
class QLineEdit;

namespace fields {

// Yellow while the field has the focus, `normal` after.
void highlightOnFocus(QWidget* field, const QColor& normal);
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

} // namespace fields
