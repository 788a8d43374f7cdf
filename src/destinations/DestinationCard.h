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
