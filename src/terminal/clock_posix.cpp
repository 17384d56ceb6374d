#include "terminal/clock.h"

#include <time.h>

namespace console {

// The precise clock costs a search or a print a fifth of its time, read at every poll and
// every piece of work; what it times is 1 ms of pacing and tens of ms of timeouts.
Millis Now() {
  timespec now;
  clock_gettime(CLOCK_MONOTONIC_COARSE, &now);
  return Millis{now.tv_sec * 1000 + now.tv_nsec / 1000000};
}

}  // namespace console
