/*
 * Search dialog of the destinations window: a chosen summary is read again in full by its ID and
 * shown through loadCard. A missing window, a store that does not open or a vanished card throws.
 */
#include "destinations/TfrmRicerca.h"

#include "destinations/TfrmDestinazioni.h"
#include "platform/AppContext.h"

#include <stdexcept>

TfrmRicerca::TfrmRicerca(AppContext& ctx)
    : DestinationSearchDialog(ctx, QStringLiteral(" Cerca scheda in archivio"), "TfrmRicerca") {}

void TfrmRicerca::chooseCard(const DestinationSummary& chosen) {
    auto* window = context().windows().find<TfrmDestinazioni>();
    if (!window || !store().OpenStore())
        throw std::runtime_error("no destinations window");
    const std::optional<DestinationCard> card = store().CardById(chosen.ID);
    if (!card)
        throw std::runtime_error("the card is gone");
    window->loadCard(*card);
}
