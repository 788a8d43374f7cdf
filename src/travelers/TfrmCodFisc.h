#pragma once
#include "travelers/CodeCheckDialog.h"

// Checks the check letter of a sixteen-character fiscal code; only the last character is
// verified. Letters are shown in upper case as they are typed.
class TfrmCodFisc : public CodeCheckDialog {
    Q_OBJECT
public:
    TfrmCodFisc(AppContext& ctx, QWidget* owner);

    void cmdCodFiscClick();

protected:
    void check() override { cmdCodFiscClick(); }
};
