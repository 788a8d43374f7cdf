/*
 * Dialog that checks a sixteen-character fiscal code. The base dialog supplies the input box, and
 * its check hook calls cmdCodFiscClick. That handler refuses any other length, upper-cases the
 * code's bytes, reports the verdict of fiscal::fiscalCodeCorrect and then closes.
 */
#include "travelers/TfrmCodFisc.h"

#include "platform/AppContext.h"
#include "travelers/FiscalChecks.h"
#include "widgets/FieldBehaviour.h"

#include <QLineEdit>

TfrmCodFisc::TfrmCodFisc(AppContext& ctx, QWidget* owner)
    : CodeCheckDialog(ctx, owner, 16, "cmdCodFisc") {
    setObjectName(QStringLiteral("TfrmCodFisc"));
    setCaption(QStringLiteral(" Controllo codice fiscale"),
               QStringLiteral("Immettere il codice fiscale nella casella sottostante e premere il"),
               QStringLiteral("pulsante di controllo."));
    fields::upperCaseAsTyped(input());
}

void TfrmCodFisc::cmdCodFiscClick() {
    // A wrong length keeps the dialog open with focus back in the box, so the user can correct the
    // code and press the button again.
    if (input()->text().size() != length()) {
        ctx_.messages().show(QStringLiteral(
            "Attenzione: il codice fiscale deve essere composto da 16 caratteri alfanumerici."));
        input()->setFocus();
        return;
    }
    std::string code = codeBytes();
    // Only ASCII a to z are changed here, so the check always receives upper-case letters whatever
    // reached the byte string.
    for (char& c : code)
        if (c >= 'a' && c <= 'z')
            c = char(c - 'a' + 'A');
    ctx_.messages().show(fiscal::fiscalCodeCorrect(code)
                             ? QStringLiteral("Codice fiscale CORRETTO.")
                             : QStringLiteral("Attenzione: codice fiscale ERRATO."));
    // The dialog closes after either verdict; only the length warning keeps it open.
    accept();
}
