#pragma once
#include "widgets/AppWindows.h"

namespace help {
// "Gestione viaggiatori": the travelers window's help topic.
Topic travelers();
} // namespace help
