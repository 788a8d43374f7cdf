/*
 * addPicked asks each long-lived PickerCaller window, through pickerField, for the field behind
 * the tag; the first window that names a control gets the text and the search stops there.
 * Example: field "Rossi", text "Bianchi", maxLength 12: "Rossi, Bianchi" has 14 characters, so the
 * field stays as it was, a message names its caption, and false is returned.
 */
#include "widgets/PickerCaller.h"

#include "platform/AppContext.h"
#include "widgets/FieldText.h"

#include <QLineEdit>
#include <QPlainTextEdit>

namespace pickers {

bool addPicked(AppContext& ctx, const QString& tag, const QString& text) {
    const QString wanted = fields::trimmed(tag);
    for (PickerCaller* caller : ctx.windows().all<PickerCaller>()) {
        const PickerCaller::Field field = caller->pickerField(wanted);
        if (!field.control)
            continue;
        auto* line = qobject_cast<QLineEdit*>(field.control);
        auto* memo = qobject_cast<QPlainTextEdit*>(field.control);
        const QString old = fields::trimmed(line   ? line->text()
                                            : memo ? memo->toPlainText()
                                                   : QString());
        const QString value = old.isEmpty() ? text : old + QStringLiteral(", ") + text;
        // A name cut to fit would be a wrong name: nothing is added instead.
        if (field.maxLength > 0 && value.size() > field.maxLength) {
            ctx.messages().show(QStringLiteral("Attenzione: il campo \"%1\" non può contenere "
                                               "anche \"%2\".")
                                    .arg(field.caption, text));
            return false;
        }
        if (line) {
            line->setText(value);
            // With the caret at 0, a line longer than the field shows its start.
            line->setCursorPosition(0);
        } else if (memo) {
            memo->setPlainText(value);
        }
        return true;
    }
    return false;
}

} // namespace pickers
