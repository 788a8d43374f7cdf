/*
 * Fills an editable combo box with the two-letter province codes taken from one space-separated
 * constant, sorts them, and leaves the edit text empty with popup completion, so typing filters
 * the list and any two characters can still be entered.
 */
#include "travelers/Provinces.h"

#include <QComboBox>
#include <QCompleter>
#include <QLineEdit>
#include <QStringList>

namespace {

const char* const kProvinces =
    "AG AL AN AO AP AQ AR AT AV BA BG BI BL BN BO BR BS BT BZ CA CB CE CH CI CL CN CO CR CS CT "
    "CZ EE EN FC FE FG FI FM FO FR GE GO GR IM IS KR LC LE LI LO LT LU MB MC MD ME MI MN MO MS "
    "MT NA NO NU OG OR OT PA PC PD PE PG PI PN PO PR PT PU PV PZ RA RC RE RG RI RM RN RO SA SI "
    "SO SP SR SS SV TA TE TN TO TP TR TS TV UD VA VB VC VE VI VR VT VV";

} // namespace

namespace provinces {

void offer(QComboBox* list) {
    // Splitting on single spaces gives one entry per code, so the constant must keep exactly one
    // space between codes.
    QStringList codes = QString::fromLatin1(kProvinces).split(u' ');
    codes.sort();
    list->addItems(codes);
    // Clears the edit text so that no code is preselected after adding the items.
    list->setEditText(QString());
    // Two characters, the width of the Prov field on file.
    list->lineEdit()->setMaxLength(2);
    list->completer()->setCompletionMode(QCompleter::PopupCompletion); // opens as one types
}

} // namespace provinces
