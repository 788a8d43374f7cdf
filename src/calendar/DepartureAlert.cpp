/*
 * Decides which indicator pair the calendar window shows. It counts the current year's imminent
 * departures through countImminent. A positive count shows the departures pair and plays the chime
 * once; otherwise the waiting pair shows. Any exception while counting returns before the widgets
 * or the sound are touched.
 */
#include "calendar/DepartureAlert.h"

#include "calendar/DepartureFile.h"
#include "media/AnimatedPicture.h"
#include "media/Resources.h"
#include "platform/AppContext.h"

#include <exception>

DepartureAlert::DepartureAlert(AppContext& ctx, AnimatedPicture* gifAttesa, QWidget* imgAttesa,
                               AnimatedPicture* gifPartenza, QWidget* imgPartenze)
    : ctx_(ctx), waiting_{gifAttesa, imgAttesa}, departures_{gifPartenza, imgPartenze},
      gifAttesa_(gifAttesa), gifPartenza_(gifPartenza) {
    // Both pairs stay hidden until the first check, so neither appears before a count exists.
    for (QWidget* w : {waiting_[0], waiting_[1], departures_[0], departures_[1]})
        w->hide();
}

std::optional<int> DepartureAlert::check() {
    int count = 0;
    try {
        const QDate today = ctx_.clock().today();
        // An empty relative path asks the context for the program folder itself; the year comes
        // from today.
        count = countImminent(ctx_.nativePath(QString()),
                              Date{today.year(), today.month(), today.day()}, ctx_.fileSystem());
    } catch (const std::exception&) {
        // Returning here skips showDepartures, so the visibility from the previous check stays as
        // it was.
        return std::nullopt;
    }
    showDepartures(count > 0);
    if (count > 0)
        ctx_.sound().play(QString::fromLatin1(res::kChime));
    return count;
}

void DepartureAlert::showDepartures(bool imminent) {
    // Each animation is decoded the first time it is shown: the calendar is built at start,
    // and its frames are half a megabyte that most runs never see.
    AnimatedPicture* shown = imminent ? gifPartenza_ : gifAttesa_;
    // A frame count of zero means this animation was never loaded, so only its first showing reads
    // the file.
    if (shown->frameCount() == 0)
        shown->loadFile(QString::fromLatin1(imminent ? res::kDeparture : res::kWaiting));
    for (QWidget* w : waiting_)
        w->setVisible(!imminent);
    for (QWidget* w : departures_)
        w->setVisible(imminent);
}
