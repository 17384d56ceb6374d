#pragma once
// The second stage of a name: the host entry behind a canonical DOS name.
#include <functional>
#include <string>

#include "dos/dos_names.h"
#include "dos/host.h"

namespace dos {

struct HostName {
  std::string path;  // host path (UTF-8)
  DosPath on_drive;  // the same path, each component as the host spells it
  EntryInfo entry;   // Missing when the last component does not exist
};

// Which of several spellings of a name's last entry will do.
using EntryWanted = std::function<bool(const EntryInfo&)>;

// Each component matches the host's names without regard to case: the exact spelling wins,
// else the first matching name in byte order; for the last component, the first of these that
// `wanted` accepts, if any does. A missing last component is kept as given. Raises 68 for a
// drive that does not exist, 76 for a directory missing on the way, 64 for a component too
// long for the host.
HostName ResolveName(const DosName& name, const EntryWanted& wanted = nullptr);

}  // namespace dos
