#pragma once
#include "dos/dos_state.h"
#include "dos/host.h"

namespace dos {

// What the services keep back to program start: every file closed on the host in place (so
// that it forgets its printers too), the drives and the host spellings taken afresh, no
// command tail. What others put in place (a handler, a host, observers) stays.
inline void ResetDos() {
  for (const auto& channel : State().kept.channels) {
    if (channel) TheHost().Close(channel->handle());
  }
  State().kept = DosKept{};
}

}  // namespace dos
