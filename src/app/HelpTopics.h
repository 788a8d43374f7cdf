#pragma once
#include "widgets/AppWindows.h"

// Help topics shown by the help window.
namespace help {
Topic overview();
} // namespace help
