/*
 * Chooses the host behind every service call: the one a ScopedHost has put in place, else the
 * POSIX one.
 */
#include "dos/host.h"

#include <utility>

#include "dos/dos_state.h"

namespace dos {

Host& TheHost() {
  Host* host = State().installed.host;
  return host ? *host : PosixHost();
}

ScopedHost::ScopedHost(Host& host) : previous_(std::exchange(State().installed.host, &host)) {}

ScopedHost::~ScopedHost() { State().installed.host = previous_; }

}  // namespace dos
