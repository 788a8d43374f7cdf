/*
 * Holds one traveler as eighteen byte strings, and a constant table pairs each member with its
 * file name and width in the order the file stores them. The record size is computed from that
 * table at compile time and asserted.
 */
#pragma once
// One traveler of the travelers archive: eighteen CP1252 text fields, 1642 bytes on file.
#include "storage/RecordLayout.h"

#include <array>
#include <string>

struct TViaggiatore {
    std::string Nome;
    std::string Indirizzo;
    std::string Cap;
    std::string Citta;
    std::string Prov;
    std::string DataNasc;
    std::string LuogoNasc;
    std::string CodFisc;
    std::string Iva;
    std::string Tessera;
    std::string Iscrizione;
    std::string Noleggio;
    std::string TelCasa;
    std::string TelUff;
    std::string TelCel;
    std::string Fax;
    std::string Email;
    std::string Trama;

    // Compares all eighteen strings, byte for byte.
    bool operator==(const TViaggiatore&) const = default;
};

// The order of the fields on file, with their widths.
inline constexpr std::array<TextField<TViaggiatore>, 18> viaggiatoreFields{{
    {"Nome", 120, &TViaggiatore::Nome},
    {"Indirizzo", 250, &TViaggiatore::Indirizzo},
    {"Cap", 10, &TViaggiatore::Cap},
    {"Citta", 120, &TViaggiatore::Citta},
    {"Prov", 2, &TViaggiatore::Prov},
    {"DataNasc", 10, &TViaggiatore::DataNasc},
    {"LuogoNasc", 120, &TViaggiatore::LuogoNasc},
    {"CodFisc", 16, &TViaggiatore::CodFisc},
    {"Iva", 11, &TViaggiatore::Iva},
    {"Tessera", 50, &TViaggiatore::Tessera},
    {"Iscrizione", 10, &TViaggiatore::Iscrizione},
    {"Noleggio", 200, &TViaggiatore::Noleggio},
    {"TelCasa", 50, &TViaggiatore::TelCasa},
    {"TelUff", 50, &TViaggiatore::TelUff},
    {"TelCel", 50, &TViaggiatore::TelCel},
    {"Fax", 50, &TViaggiatore::Fax},
    {"Email", 250, &TViaggiatore::Email},
    {"Trama", 255, &TViaggiatore::Trama},
}};

// Computed from the table, so a changed width changes the size and trips the assert below.
inline constexpr std::size_t viaggiatoreSize =
    record_layout::recordSize(std::span<const TextField<TViaggiatore>>(viaggiatoreFields));
// The widths add up to 1624, so recordSize adds 18 bytes to them; a change to any width or to
// recordSize stops the build here.
static_assert(viaggiatoreSize == 1642);
