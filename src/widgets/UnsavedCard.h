#pragma once
// Unsaved edits on an archive card: the card's stored fields as they were when it was shown or
// saved, and the question before anything replaces the card or leaves it.
#include <QStringList>
#include <functional>

class AppContext;
class QCloseEvent;

class UnsavedCard {
public:
    struct Card {
        // The card's stored fields and its number, as they would be stored.
        std::function<QStringList()> values;
        // "Salva", with its checks and messages: true only when the card was stored.
        std::function<bool()> save;
        // Puts the card back as it was shown or saved; given the values taken then.
        std::function<void(const QStringList&)> restore;
    };
    UnsavedCard(AppContext& ctx, Card card);

    // The card on screen is as shown or as stored: later changes are measured from here.
    void mark();
    // A field differs from what was shown or saved (typing and undoing is no change).
    bool changed() const;
    // "Salva": true when the card was stored.
    bool save();
    // Before the card is replaced or left: true to go on. A changed card asks first: Sì saves
    // and goes on only when the card was stored; No puts the card back and goes on; Annulla
    // stays with the edits as they are.
    bool mayLeave();
    // The window's close (close box, "Esci"): the event is ignored when the card stays.
    // A failure while asking is reported and the window stays.
    bool acceptClose(QCloseEvent* event);

private:
    AppContext& ctx_;
    Card card_;
    QStringList shown_;
};
