#pragma once
#include "travelers/CodeCheckDialog.h"

// Checks the check digit of an eleven-digit VAT number and names the office that issued it.
// The same dialog checks the numeric fiscal code of a company, which follows the same rule.
class TfrmIva : public CodeCheckDialog {
    Q_OBJECT
public:
    TfrmIva(AppContext& ctx, QWidget* owner);

    // Captioned for a company's numeric fiscal code; everything else stays the same.
    void useNumericFiscalCodeForm();
    void cmdPartitaIvaClick();

protected:
    void check() override { cmdPartitaIvaClick(); }
};
