#pragma once
#include <QColor>
#include <QLabel>

// The colours every window shares.
namespace colours {
inline const QColor kFocus{255, 255, 0};        // a field while it has the focus
inline const QColor kSkyBlue{166, 202, 240};    // main field of a card, date fields
inline const QColor kMoneyGreen{192, 220, 192}; // the other card fields
inline const QColor kWhite{255, 255, 255};      // password, check, search and picker windows
inline const QColor kNavy{0, 0, 128};           // captions of archive commands, hint bars
inline const QColor kBlack{0, 0, 0};            // captions of listing commands
inline const QColor kHover{255, 0, 0};          // a command caption under the mouse

// A link's text colour. It goes through the label's own style sheet (replacing it), because a
// window with a style sheet polishes its children again when shown and drops palette colours.
inline void paintText(QLabel* label, const QColor& colour) {
    const QString sheet = QStringLiteral("color: %1;").arg(colour.name());
    if (label->styleSheet() != sheet) // setting a sheet polishes the label again
        label->setStyleSheet(sheet);
}
} // namespace colours
