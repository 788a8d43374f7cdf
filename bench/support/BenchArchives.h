#pragma once
// The large archives the benchmarks measure, written straight in their stored formats so that
// building them is not what is measured.
#include "calendar/TPartenza.h"
#include "travelers/TViaggiatore.h"

#include <string>

namespace bench {

// A new folder under /tmp; ends with "/".
std::string makeFolder();

// Traveler i, every field a search reads filled.
TViaggiatore sampleTraveler(int i);
// "Viaggiatori.pro" in the folder with `count` travelers.
void writeTravelers(const std::string& folder, int count);

// Departure i of the year: spread over the year, a week of warning, every field filled.
TPartenza sampleDeparture(int year, int i);
// "<year>.par" in the folder with `count` departures.
void writeDepartureYear(const std::string& folder, int year, int count);

// A database file of the destinations with `count` cards, as the program stores them (text
// values, the picture a blob). Every `pictureEvery`-th card carries `picture` (none when 0 or
// the picture is empty). Returns the path.
std::string writeDestinations(const std::string& path, int count, const std::string& picture = {},
                              int pictureEvery = 1);

// A random byte string: a picture that compresses like a photo, for size only.
std::string randomBytes(std::size_t size);

} // namespace bench
