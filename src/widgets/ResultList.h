#pragma once
// The result list of the search windows and pickers (destinations, travelers, departures):
// finding a key word in it and printing it. Each window holds a ListFind and calls printList
// with its lines and its own texts; neither the walk nor the page layout lives anywhere else.
//
//     ListFind find_{ctx, "Ricerca non applicabile: la lista non contiene nessuna voce."};
//     showEvent:            find_.forget();
//     "Trova" beside it:    find_.find(*lstRecords, txtTrova->text());
//     "Stampa":             printList(ctx, lines, {question, "Elenco viaggiatori", Landscape});
#include "platform/Printer.h"

#include <QString>
#include <QStringList>

class AppContext;
class QListWidget;

class ListFind {
public:
    // emptyListMessage: told when there is nothing to search.
    ListFind(AppContext& ctx, QString emptyListMessage);

    // At every showing: the next key starts at the first line again.
    void forget() { lastKey_.clear(); }

    // A new key selects the first line that holds it (ASCII letters folded); the same key again
    // moves to the next one, wrapping from the last line to the first. No match leaves the
    // selection where it was; an empty list is told.
    void find(QListWidget& list, const QString& typed);

    // The walk itself: the line to select, or -1. selected >= 0; again: the key is the last one.
    static int nextMatch(const QStringList& lines, int selected, const QString& key, bool again);

private:
    AppContext& ctx_;
    QString emptyListMessage_;
    QString lastKey_;
};

// What changes between the printed lists.
struct ListPrintout {
    QString question; // the Yes/No confirmation's text
    QString heading;  // between the two lines of hyphens
    Printer::Orientation orientation;
};

// Confirms, then prints the lines on the current printer in Courier New: the heading between
// two lines of hyphens, one line every two, new pages as they fill, the date and time at the
// end. An empty list is told and nothing is printed.
void printList(AppContext& ctx, const QStringList& lines, const ListPrintout& printout);

// The lines in the order a sorted list shows them: alphabetical, ASCII case aside.
QStringList sortedLines(QStringList lines);

// The lines of a list widget, in list order.
QStringList listLines(const QListWidget& list);
