#pragma once
// Everything the DOS services hold for the process, in one place. What others put in place is
// taken back by whoever put it there: the failure handler and the host by their scopes, the
// observers by the console, the hand-over by the terminal. What the services keep (the open
// files, the drives, the host spellings, the command tail) a test starts afresh with
// ResetDos (tests/support).
#include <array>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "dos/activity.h"
#include "dos/channels.h"
#include "dos/dos_names.h"
#include "dos/failure.h"
#include "dos/hook.h"

namespace dos {

class Host;

struct DosInstalled {
  FailureHandler handler;
  int pending_number = 0;  // of the failure being handled
  Host* host = nullptr;    // none: the POSIX host
  ActivityObservers activity;
  Hook<std::function<void()>> hand_over;  // the terminal to a child, and back
  Hook<std::function<void()>> take_back;
};

struct DriveState {
  std::array<std::optional<std::string>, 26> roots;  // none: the drive does not exist
  DriveDirectories directories;
};

struct Spelling {
  std::string host_text;             // a name as the host spelled it
  std::optional<DosName> directory;  // or the directory itself
};

struct DosKept {
  std::array<std::unique_ptr<Channel>, kHighestFileNumber + 1> channels;
  std::optional<DriveState> drives;  // taken from the host at their first use
  // Keyed by the code page 437 text; a text is remembered once, however often it is handed out.
  std::map<std::string, Spelling, std::less<>> spellings;
  std::string command_tail;
};

struct DosState {
  DosInstalled installed;
  DosKept kept;
};

// At namespace scope: the services reach it for every line, where a test of a first use
// would cost each time.
extern DosState dos_state;
inline DosState& State() { return dos_state; }

}  // namespace dos
