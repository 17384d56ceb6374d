#pragma once
#include "console/input/input_decoder.h"

namespace console {

// The clock polls are paced by, the flush of long work and a lone ESC are timed by: the
// kernel's tick (a few milliseconds), read cheaply on every line of a search or a print.
Millis Now();

}  // namespace console
