#pragma once
// The windows that pickers write into. A picker knows its caller only by the tag its caller
// left in the picker's hidden lblMemory; it finds the window that answers to the tag among the
// long-lived windows and adds the picked text to the field that window names.
#include <QString>

class AppContext;
class QWidget;

class PickerCaller {
public:
    struct Field {
        QWidget* control = nullptr; // a QLineEdit or a QPlainTextEdit; none: not this window's tag
        QString caption;            // as the user sees it, for the refusal
        int maxLength = 0;          // what the archive keeps of it
    };
    virtual ~PickerCaller() = default;
    virtual Field pickerField(const QString& tag) = 0;
};

namespace pickers {

// Adds text to the field of the window that answers to tag: an empty field (trimmed) becomes
// the text, any other its trimmed text, ", " and the text. A field that could not hold the
// whole result is left as it is and the user is told. False when nothing was added.
bool addPicked(AppContext& ctx, const QString& tag, const QString& text);

} // namespace pickers
