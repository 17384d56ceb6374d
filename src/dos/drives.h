#pragma once
// The drives as the services keep them, taken from the host once, at start: each drive's host
// directory (ZMT_DRIVE_X, a relative one made absolute against the working directory then, and
// set so for every program started afterwards), the current drive and each drive's current
// directory.
#include <optional>
#include <string>

#include "dos/dos_names.h"

namespace dos {

// The host directory of a drive: ZMT_DRIVE_X, or "/" for an unset C; none for a drive that
// does not exist.
std::optional<std::string> DriveRoot(char drive);

// The current drive is the one whose host directory is the longest prefix of the working
// directory. When none holds it, C is current with the working directory as its current
// directory all the same (its path then counts from the host's root).
DriveDirectories& Drives();

}  // namespace dos
