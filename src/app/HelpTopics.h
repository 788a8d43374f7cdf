#pragma once
#include "widgets/ShellWindows.h"

// Help topics shown by the help window.
namespace help {
Topic overview();
} // namespace help
