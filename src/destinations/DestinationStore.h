#pragma once
// The destinations archive "Destinazioni.db": one table of cards, reached through the SQLite
// wrapper. One store per window; each command runs OpenStore first, which replaces the
// connection, and the operations then run on that connection. Every failure is an
// ESQLiteException; the store itself reports nothing.
#include "destinations/DestinationCard.h"
#include "storage/TSQLiteDatabase.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class TSQLiteTable;

// The card window and the search windows create the table with two column orders.
enum class DestinationTableLayout {
    CardWindow,   // varContattare before varVisitare
    SearchWindow, // varVisitare before varContattare
};

// The text columns a search can look in.
enum class SearchColumn {
    Destinazione,
    Distanza,
    Tempo,
    Arrivarci,
    Soggiornare,
    Visitare,
    Contattare,
    Notizie,
};

// The column chosen by a search criterion as the user sees it ("Destinazione",
// "Distanza in km", ... compared trimmed and without regard to ASCII case); none when unknown.
std::optional<SearchColumn> searchColumnForCriterion(std::string_view criterion);

class DestinationStore {
public:
    static constexpr const char* kFileName = "Destinazioni.db";

    explicit DestinationStore(std::string databasePath,
                              DestinationTableLayout layout = DestinationTableLayout::CardWindow);

    // The open step: closes the previous connection, opens the file (created when missing) and
    // creates the table when it is missing. False when the table had to be created (empty).
    bool OpenStore();
    // Closes the connection, rolling back whatever was left open.
    void CloseStore();

    // Navigation in card-number order; each reads one card, photo included.
    std::optional<DestinationCard> FirstCard();
    std::optional<DestinationCard> PreviousCard(std::int64_t id);
    std::optional<DestinationCard> NextCard(std::int64_t id);
    std::optional<DestinationCard> LastCard();
    std::optional<DestinationCard> CardById(std::int64_t id);

    // Stores a new card (texts cleaned and trimmed; card.ID and card.Picture are ignored) with
    // the bytes of photoFile, when given, as its picture, and returns its number. The photo is
    // read before anything is written: when it cannot be read, or anything else fails, the
    // archive is left as it was.
    std::int64_t InsertCard(const DestinationCard& card, const std::string& photoFile = {});
    // Rewrites the texts of card `id`. The picture changes only when photoFile is given; texts
    // and picture are written together or not at all.
    void UpdateCard(std::int64_t id, const DestinationCard& card,
                    const std::string& photoFile = {});
    // Stores the file's bytes, unchanged, as the picture of card `id`.
    void StorePicture(std::int64_t id, const std::string& photoFile);
    void DeleteCard(std::int64_t id);

    // The cards whose column contains the trimmed key (ASCII case ignored; the key is taken
    // literally), in card-number order. Only what the result list shows is read; CardById
    // gives the whole card, photo included.
    std::vector<DestinationSummary> SearchCards(SearchColumn column, const std::string& key);

    // Gives the file's unused space back.
    void CompactStore();

    // What a card's texts become before they are stored: ";" and '"' turn into blanks.
    static std::string cleanedText(std::string_view text);
    // Cleans the fourteen texts of the card, so a window can show what will be stored.
    static void cleanTexts(DestinationCard& card);

    const std::string& databasePath() const { return path_; }

private:
    TSQLiteDatabase& connection();
    std::optional<DestinationCard> oneCard(const std::string& sql);
    // Runs work in one transaction, rolled back when it throws.
    void runInTransaction(const std::function<void(TSQLiteDatabase&)>& work);

    std::string path_;
    DestinationTableLayout layout_;
    std::unique_ptr<TSQLiteDatabase> db_;
};
