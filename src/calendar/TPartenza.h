#pragma once
// One departure card of a year's calendar: nineteen CP1252 text fields, 3308 bytes on file.
#include "calendar/DateText.h"
#include "storage/RecordLayout.h"

#include <array>
#include <string>

struct TPartenza {
    std::string Destinazione;
    std::string Scopo;
    std::string Giorno;
    std::string Mese;
    std::string Anno;
    std::string DataPartenza;
    std::string DataRientro;
    std::string Avviso;
    std::string Viaggiatori;
    std::string Accompagnatori;
    std::string Trasporto;
    std::string Spese;
    std::string Note;
    std::string File1;
    std::string File2;
    std::string File3;
    std::string Desc1;
    std::string Desc2;
    std::string Desc3;

    bool operator==(const TPartenza&) const = default;
};

// The order of the fields on file, with their widths.
inline constexpr std::array<TextField<TPartenza>, 19> partenzaFields{{
    {"Destinazione", 250, &TPartenza::Destinazione},
    {"Scopo", 250, &TPartenza::Scopo},
    {"Giorno", 2, &TPartenza::Giorno},
    {"Mese", 10, &TPartenza::Mese},
    {"Anno", 4, &TPartenza::Anno},
    {"DataPartenza", 10, &TPartenza::DataPartenza},
    {"DataRientro", 10, &TPartenza::DataRientro},
    {"Avviso", 3, &TPartenza::Avviso},
    {"Viaggiatori", 250, &TPartenza::Viaggiatori},
    {"Accompagnatori", 250, &TPartenza::Accompagnatori},
    {"Trasporto", 250, &TPartenza::Trasporto},
    {"Spese", 250, &TPartenza::Spese},
    {"Note", 250, &TPartenza::Note},
    {"File1", 250, &TPartenza::File1},
    {"File2", 250, &TPartenza::File2},
    {"File3", 250, &TPartenza::File3},
    {"Desc1", 250, &TPartenza::Desc1},
    {"Desc2", 250, &TPartenza::Desc2},
    {"Desc3", 250, &TPartenza::Desc3},
}};

inline constexpr std::size_t partenzaSize =
    record_layout::recordSize(std::span<const TextField<TPartenza>>(partenzaFields));
static_assert(partenzaSize == 3308);

// The stored departure date; ArchiveError when DataPartenza is not a date.
Date departureDate(const TPartenza& record);
// The days of advance warning; ArchiveError when Avviso is not a number.
int warningDays(const TPartenza& record);
// Whether the departure is imminent on today; ArchiveError as above.
bool isImminent(const TPartenza& record, const Date& today);
