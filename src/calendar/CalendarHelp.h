#pragma once
#include "widgets/AppWindows.h"

namespace help {
// "Gestione calendario viaggi": the calendar window's help topic.
Topic calendar();
} // namespace help
