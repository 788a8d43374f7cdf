#pragma once
// The start and the end of a run, out of main() so that tests can drive them.
#include <functional>

class AppContext;
class QLockFile;
struct Services;

namespace startup {

// Held in the program folder for the whole run.
constexpr const char* kLockFileName = "Tramonda.lock";

// The services of a real run: the desktop's message boxes, dialogs, shell, clock and sound.
Services desktopServices();

// One running copy per program folder, so that two copies never write the same archive.
// Takes the lock (a lock left by a crashed run is stale and taken over) or tells the user
// that the program already runs there and returns false. A folder where no lock can be
// written holds none: no archive can be written there either.
bool lockProgramFolder(AppContext& ctx, QLockFile& lock);

// Creates every long-lived window once, in this order.
void createWindows(AppContext& ctx);

// Creates the windows and shows the password window, the only one visible at the start.
// A failure while the windows are created is shown in a message box; then false.
bool startRun(AppContext& ctx,
              const std::function<void(AppContext&)>& create = createWindows) noexcept;

// The whole run: the application, the lock, the windows and the event loop.
int run(int argc, char** argv);

} // namespace startup
