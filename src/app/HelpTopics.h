#pragma once
#include "widgets/SharedWindows.h"

// The main window's help topic.
namespace help {
Topic overview();
} // namespace help
