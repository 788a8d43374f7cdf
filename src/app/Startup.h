#pragma once
// The start and the end of a run, out of main() so that tests can drive them.
#include <functional>

class AppContext;
struct Services;

namespace startup {

// The services of a real run: the desktop's message boxes, dialogs, shell, clock and sound.
Services desktopServices();

// Creates every long-lived window once, in this order.
void createWindows(AppContext& ctx);

// Creates the windows and shows the password window, the only one visible at the start.
// A failure while the windows are created is shown in a message box; then false.
bool startRun(AppContext& ctx,
              const std::function<void(AppContext&)>& create = createWindows) noexcept;

// The whole run: the application, the windows and the event loop.
int run(int argc, char** argv);

} // namespace startup
