/*
 * Dialog that checks an eleven-digit VAT number, or a company's numeric fiscal code once
 * useNumericFiscalCodeForm has changed only the captions. The input accepts digits only and warns
 * on any other key. The check handler, reached through the base dialog's check hook, requires
 * exactly the set length. It then names the issuing office returned by fiscal::vatOffice, or
 * reports the number as wrong, and closes.
 */
#include "travelers/TfrmIva.h"

#include "platform/AppContext.h"
#include "platform/Cp1252.h"
#include "travelers/FiscalChecks.h"
#include "widgets/FieldBehaviour.h"

#include <QLineEdit>

TfrmIva::TfrmIva(AppContext& ctx, QWidget* owner)
    : CodeCheckDialog(ctx, owner, 11, "cmdPartitaIva") {
    setObjectName(QStringLiteral("TfrmIva"));
    setCaption(QStringLiteral(" Controllo partita IVA "),
               QStringLiteral("Immettere la partita IVA nella casella sottostante e premere il"),
               QStringLiteral("pulsante di controllo."));
    // The warning for a refused key is shown through ctx_.runCommand, the same wrapper the other
    // commands use.
    fields::digitsOnly(input(), [this] {
        ctx_.runCommand([this] {
            ctx_.messages().show(
                QStringLiteral("Attenzione: carattere non valido. Digitare solo valori numerici."));
        });
    });
}

void TfrmIva::useNumericFiscalCodeForm() {
    setCaption(
        QStringLiteral(" Controllo codice fiscale numerico / partita IVA"),
        QStringLiteral("Immettere il codice fiscale numerico o la partita IVA nella casella"),
        QStringLiteral("sottostante e premere il pulsante di controllo."));
}

void TfrmIva::cmdPartitaIvaClick() {
    // Unlike the fiscal-code dialog, focus is left where it is; the dialog stays open for a
    // corrected number.
    if (input()->text().size() != length()) {
        ctx_.messages().show(QStringLiteral(
            "Attenzione: la partita IVA deve essere composta da 11 caratteri numerici."));
        return;
    }
    const std::string number = codeBytes();
    if (fiscal::vatNumberCorrect(number)) {
        // The office is looked up only for a number whose check digit passed.
        const std::string_view office = fiscal::vatOffice(number);
        ctx_.messages().show(QStringLiteral("Il numero di Partita IVA è CORRETTO.\r\n\r\n"
                                            "E' stato rilasciato dall'Ufficio IVA del Comune di ") +
                             cp1252::toQString(office) + u'.');
    } else {
        ctx_.messages().show(QStringLiteral("Attenzione: il numero di partita IVA è ERRATO."));
    }
    accept();
}
