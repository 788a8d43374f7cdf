#pragma once
#include "app/HelpTopics.h"

namespace help {
// "Gestione calendario viaggi": the calendar window's help topic.
Topic calendar();
} // namespace help
