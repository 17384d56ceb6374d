#pragma once
// The host path the services resolve a DOS name to: the name's two stages as one call, for the
// tests to compare with the files they made.
#include <string>
#include <string_view>

#include "dos/failure.h"
#include "dos/host_spellings.h"
#include "dos/name_resolution.h"

namespace zmt_test {

// Case-insensitive: the exact spelling wins, else the first in byte order; for a missing last
// component, the name as it would be created. Raises 64, 68, 76 as the name requires.
inline std::string HostPath(std::string_view dos_name) {
  return dos::Service([&] { return dos::ResolveName(dos::FullName(dos_name)).path; });
}

}  // namespace zmt_test
