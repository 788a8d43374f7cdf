#pragma once
// One card of the destinations archive: a row of the table "destinazioni".
// Texts are CP1252 bytes, exactly as stored.
#include <cstdint>
#include <optional>
#include <string>

struct DestinationCard {
    std::int64_t ID = 0; // 0 while the card is not stored
    std::string varDestinazione;
    std::string varDistanza;
    std::string varTempo;
    std::string varArrivarci;
    std::string varSoggiornare;
    std::string varContattare;
    std::string varVisitare;
    std::string varNotizie;
    std::string varFile01, varFile02, varFile03;
    std::string varDesc01, varDesc02, varDesc03;
    // The photo's JPEG bytes as stored; none when the card has no photo or it was not read.
    std::optional<std::string> Picture;

    bool operator==(const DestinationCard&) const = default;
};

// What a search lists of a card: its number and the three texts of the list item.
// The whole card, photo included, is read by number when the user opens it.
struct DestinationSummary {
    std::int64_t ID = 0;
    std::string varDestinazione;
    std::string varDistanza;
    std::string varTempo;

    bool operator==(const DestinationSummary&) const = default;
};
