/*
 * Sets up two kinds of field shared by the travelers card and the travelers search. The province
 * combo is filled with sorted codes and accepts two typed characters. The VAT-number field accepts
 * digits only and shows a warning for any other key.
 */
#include "travelers/TravelerFields.h"

#include "platform/AppContext.h"
#include "widgets/FieldBehaviour.h"

#include <QComboBox>
#include <QCompleter>
#include <QLineEdit>

namespace traveler_fields {

void provinceList(QComboBox* list) {
    QStringList codes =
        QStringLiteral(
            "AG AL AN AO AP AQ AR AT AV BA BG BI BL BN BO BR BS BT BZ CA CB CE CH CI CL CN CO CR "
            "CS CT CZ EE EN FC FE FG FI FM FO FR GE GO GR IM IS KR LC LE LI LO LT LU MB MC MD ME "
            "MI MN MO MS MT NA NO NU OG OR OT PA PC PD PE PG PI PN PO PR PT PU PV PZ RA RC RE RG "
            "RI RM RN RO SA SI SO SP SR SS SV TA TE TN TO TP TR TS TV UD VA VB VC VE VI VR VT VV")
            .split(u' ');
    // Sorted so that both the list and the completer's popup are in alphabetical order.
    codes.sort();
    list->addItems(codes);
    // The box starts empty rather than showing the first code.
    list->setEditText(QString());
    list->lineEdit()->setMaxLength(2);
    list->completer()->setCompletionMode(QCompleter::PopupCompletion); // opens as one types
}

void vatNumber(AppContext& ctx, QLineEdit* field) {
    fields::digitsOnly(field, [&ctx] {
        // ctx is captured by reference, so the context must outlive the field.
        ctx.runCommand([&ctx] {
            ctx.messages().show(
                QStringLiteral("Attenzione: carattere non valido. Indicare il numero "
                               "di partita IVA digitando solo valori numerici."));
        });
    });
}

} // namespace traveler_fields
