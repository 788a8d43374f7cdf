#pragma once
#include <optional>

class AnimatedPicture;
class AppContext;
class QWidget;

// The alert of the calendar window, run each time it is shown: when a departure of today's
// year is imminent today the departures indicator replaces the waiting one and the chime
// plays once; otherwise the waiting indicator shows. A record that cannot be read ends the
// check silently, leaving the indicators as they were and the sound unplayed.
class DepartureAlert {
public:
    // Hides both indicators until the first check; each animation is loaded when first shown.
    DepartureAlert(AppContext& ctx, AnimatedPicture* gifAttesa, QWidget* imgAttesa,
                   AnimatedPicture* gifPartenza, QWidget* imgPartenze);

    // The number of imminent departures, or nullopt when the check failed.
    std::optional<int> check();

private:
    void showDepartures(bool imminent);

    AppContext& ctx_;
    QWidget* waiting_[2];
    QWidget* departures_[2];
    AnimatedPicture* gifAttesa_;
    AnimatedPicture* gifPartenza_;
};
