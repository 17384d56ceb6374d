#pragma once
// Drives and current directories. Drive X is the host directory in ZMT_DRIVE_X (C defaults
// to /); each drive keeps its own current directory, and the current drive's is the
// process's working directory.
#include <string>
#include <string_view>

namespace dos {

// Drive letter, ":", "\" and the path, e.g. "C:\HOME\USER". A start directory that no drive
// holds is shown by its host path on the start drive ("C:\home\user" while C is /srv/c). The
// text names this directory again for ChangeDirectory, whatever its host name holds.
std::string CurrentDirectory();

// The drive named by the first character (A to Z, either case) becomes current; empty text
// does nothing; not a letter: 5; no such drive: 68.
void ChangeDrive(std::string_view text);

// Sets the current directory of the drive the path names, else of the current drive; the
// current drive stays. Not found: 76.
void ChangeDirectory(std::string_view path);

}  // namespace dos
