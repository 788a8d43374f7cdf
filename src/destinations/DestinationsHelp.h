#pragma once
#include "widgets/AppWindows.h"

namespace help {
// "Gestione destinazioni": the destinations window's help topic.
Topic destinations();
} // namespace help
