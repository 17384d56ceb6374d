#pragma once
// The drives as the services keep them: each drive's host directory comes from the
// environment at every use; the current drive and each drive's current directory live here.
#include <optional>
#include <string>

#include "dos/dos_names.h"

namespace dos {

// ZMT_DRIVE_X, or "/" for an unset C; none for a drive that does not exist.
std::optional<std::string> DriveRoot(char drive);

// Taken from the host on first use: the current drive is the one whose host directory is the
// longest prefix of the working directory (C at its root when none is).
DriveDirectories& Drives();

// The next use takes the drives from the host again (tests change the environment).
void ForgetDrives();

}  // namespace dos
