/*
 * Picks the host that the services call: the POSIX one unless a ScopedHost has replaced it.
 */
#include "dos/host.h"

namespace dos {
namespace {
Host* current_host = nullptr;
}  // namespace

Host& TheHost() { return current_host ? *current_host : PosixHost(); }

ScopedHost::ScopedHost(Host& host) : previous_(current_host) { current_host = &host; }

ScopedHost::~ScopedHost() { current_host = previous_; }

}  // namespace dos
