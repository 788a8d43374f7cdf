#pragma once
#include <QColor>

// The colours every window shares.
namespace colours {
inline const QColor kFocus{255, 255, 0};        // a field while it has the focus
inline const QColor kSkyBlue{166, 202, 240};    // main field of a card, date fields
inline const QColor kMoneyGreen{192, 220, 192}; // the other card fields
inline const QColor kWhite{255, 255, 255};      // password, check, search and picker windows
inline const QColor kNavy{0, 0, 128};           // captions of archive commands, hint bars
inline const QColor kBlack{0, 0, 0};            // captions of listing commands
inline const QColor kHover{255, 0, 0};          // a command caption under the mouse
} // namespace colours
