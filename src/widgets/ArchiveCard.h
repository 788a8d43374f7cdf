#pragma once
// What the card windows share: the arrows and "Esci"; and, for the record archives, the position
// label, the way a navigation shows what it found, and the one message for every failure of the
// archive file.
#include "platform/AppContext.h"
#include "storage/ArchiveError.h"
#include "storage/RecordArchive.h"

#include <QLabel>
#include <QWidget>
#include <functional>
#include <optional>

class CommandBar;

namespace card {

// The four arrows of a card window, each with its icon, its hint and what it does.
struct Arrow {
    QLabel* image;
    std::function<void()> action;
};
void addArrows(CommandBar& bar, const Arrow& first, const Arrow& previous, const Arrow& next,
               const Arrow& last);
// "Esci": closes the window, whose close event decides what follows.
void addExit(CommandBar& bar, QLabel* image, QLabel* caption, QWidget* window);

// "Attenzione: il sistema non permette di accedere all'archivio." and the advice to check the
// installation folder's privileges.
QString archiveFailureMessage();
QString noCardMessage();

// The record number the label shows; none for a card not in the archive.
std::optional<int> position(const QLabel* label);
void setPosition(QLabel* label, std::optional<int> number);

// Moves from the position the label shows: a record found is shown with its number; an empty
// archive is told; an archive failure is told and changes nothing.
template <class Record>
void navigate(AppContext& ctx, QLabel* positionLabel,
              const std::function<Navigation<Record>(RecordNumber)>& move,
              const std::function<void(int, const Record&)>& show) {
    Navigation<Record> step;
    try {
        step = move(position(positionLabel));
    } catch (const ArchiveError&) {
        ctx.messages().show(archiveFailureMessage());
        return;
    }
    switch (step.outcome) {
    case NavigationOutcome::Record:
        show(*step.number, step.record);
        setPosition(positionLabel, step.number);
        break;
    case NavigationOutcome::Empty:
        setPosition(positionLabel, step.number);
        ctx.messages().show(noCardMessage());
        break;
    case NavigationOutcome::Unchanged:
        break;
    }
}

} // namespace card
