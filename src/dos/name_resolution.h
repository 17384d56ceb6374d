#pragma once
// The second stage of a name: the host entry behind a canonical DOS name.
#include <string>

#include "dos/dos_names.h"
#include "dos/host.h"

namespace dos {

struct HostName {
  std::string path;          // host path (UTF-8)
  DosDirectory components;   // the host's spelling of each component, code page 437
  EntryInfo entry;           // Missing when the last component does not exist
};

// Each component matches the host's names without regard to case: the exact spelling wins,
// else the first matching name in byte order. A missing last component is kept as given.
// Raises 68 for a drive that does not exist, 76 for a directory missing on the way, 64 for a
// component too long for the host.
HostName ResolveName(const DosName& name);

}  // namespace dos
