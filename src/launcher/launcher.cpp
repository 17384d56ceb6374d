#include "launcher/launcher.h"

#include <cstdint>
#include <string>
#include <string_view>

#include "console/screen.h"
#include "dos/directories.h"
#include "dos/failure.h"
#include "dos/files.h"
#include "dos/processes.h"
#include "launcher/shell_banner.h"
#include "launcher/texts.h"
#include "suite/home_directory.h"

namespace launcher {
namespace {

constexpr std::int16_t kJobFile = 1;

// Module state; a step that fails leaves the value it was to set as it was.
std::string StartDirectory;
std::string JobDirectory;
std::string JobCommand;

// Only the first character names the drive; a directory without a drive letter thus fails
// here unless such a drive exists, and is then taken on the current drive.
void ChangeDriveOf(std::string_view directory) { dos::ChangeDrive(directory.substr(0, 2)); }

void RunShell() {
  dos::Procedure(ShowShellBanner);
  // The empty command is the interactive interpreter; the user leaves it with EXIT.
  dos::Procedure([] { dos::RunCommand(""); });
}

void RunJobCommand() {
  dos::Procedure([] { ChangeDriveOf(JobDirectory); });
  dos::Procedure([] { dos::ChangeDirectory(JobDirectory); });
  dos::Procedure([] { dos::RunCommand(JobCommand); });
}

void ShowLoading() {
  console::SetColours(7, 0);
  console::ClearScreen();
  console::MoveCursor(1, 1);
  console::WriteText(text::kLoading);
}

// The job's drive and directory changes outlive it; ZEITOMAT.EXE must start where we started.
void ReturnToStart() {
  ChangeDriveOf(StartDirectory);
  dos::ChangeDirectory(StartDirectory);
}

}  // namespace

void RunLauncher() {
  // The launcher shows no message and retries nothing: the failed step is left, the next
  // follows.
  dos::ScopedFailureHandler pass_over(dos::Abandon);

  dos::Procedure([] { StartDirectory = dos::CurrentDirectory(); });
  std::string home;
  dos::Procedure([&] { home = suite::HomeDirectory(); });
  dos::Procedure([&] { dos::OpenFile(home + "ZMT_PRGM.CFG", kJobFile, dos::FileMode::Read); });
  dos::Procedure([] { JobDirectory = dos::ReadItemText(kJobFile); });
  dos::Procedure([] { JobCommand = dos::ReadItemText(kJobFile); });
  dos::Procedure([] { dos::CloseFile(kJobFile); });

  // Exactly "SHELL": "shell" in lower case is a directory.
  if (JobDirectory == "SHELL") {
    RunShell();
  } else {
    RunJobCommand();
  }

  dos::Procedure(ShowLoading);
  dos::Procedure(ReturnToStart);
  dos::Procedure([] { dos::StartProgram("ZEITOMAT.EXE"); });
  // Only reached when ZEITOMAT.EXE could not take our place.
  dos::Procedure(dos::ExitProgram);
}

}  // namespace launcher
