#include "travelers/TfrmCercaClienti.h"

#include "travelers/TfrmClienti.h"

TfrmCercaClienti::TfrmCercaClienti(AppContext& ctx, TfrmClienti& card)
    : TravelerSearchDialog(ctx, &card, QStringLiteral(" Ricerca viaggiatori in archivio"),
                           "TfrmCercaClienti"),
      card_(card) {}

void TfrmCercaClienti::chooseRecord(int number, const TViaggiatore& record) {
    // Equal lines: each is loaded in turn, so the last of them stays on the card.
    card_.loadRecord(number, record);
}
