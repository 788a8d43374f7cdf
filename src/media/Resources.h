#pragma once
#include <QIcon>
#include <QString>

// Where the program's own pictures, animations and sound live among the embedded resources.
namespace res {

inline constexpr const char* kStrip = ":/gif/RESNAME.gif";      // 451 x 10 animated strip
inline constexpr const char* kWaiting = ":/gif/RESNAME2.gif";   // no departure imminent
inline constexpr const char* kDeparture = ":/gif/RESNAME3.gif"; // a departure is imminent
inline constexpr const char* kChime = ":/sound/1.wav";          // PCM mono 22,050 Hz 8 bit
inline constexpr const char* kCreditsBack = ":/pictures/credits-back.png";     // 597 x 362
inline constexpr const char* kCreditsSprite = ":/pictures/credits-sprite.bmp"; // 108 x 60, 24 bit
inline constexpr const char* kCardLogo = ":/pictures/card-logo.png";           // 239 x 217, 24 bit
inline constexpr const char* kPhotoPlaceholder = ":/pictures/photo-placeholder.png";
inline constexpr const char* kBackground = ":/pictures/background.png"; // tile
inline constexpr const char* kLogo = ":/pictures/logo.png";             // 128 x 128
inline constexpr const char* kAppIcon = ":/pictures/tramonda.png";      // 256 x 256

// Registers the embedded resources. They live in a static library whose registration nothing
// else would pull into the program: every file that includes this header does it at start-up
// (below), so calling it by hand is only needed where the header is not included.
void init();
namespace detail {
inline const bool registered = (init(), true);
} // namespace detail

// ":/icons/<name>.png": our 48 x 48 command image.
QString icon(const char* name);
// The desktop theme's icon where one fits the command, ours otherwise.
QIcon commandIcon(const char* name);

} // namespace res
