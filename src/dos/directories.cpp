/*
 * Reports and changes the current drive and directories, keeping the table from Drives() in step
 * with the process's working directory. Both changes resolve the name, insist on a directory and
 * write to the table last, so a failure on the way leaves the table as it was.
 */
#include "dos/directories.h"

#include "dos/drives.h"
#include "dos/error_numbers.h"
#include "dos/failure.h"
#include "dos/host.h"
#include "dos/host_spellings.h"
#include "dos/name_matching.h"
#include "dos/name_resolution.h"

namespace dos {

std::string CurrentDirectory() {
  const DriveDirectories& drives = Drives();
  return DirectoryTextFor(DosName{drives.current, drives.Of(drives.current)});
}

void ChangeDrive(std::string_view text) {
  Service([&] {
    if (text.empty()) return;
    const char drive = FoldCase(text.front());
    if (drive < 'A' || drive > 'Z') Fail(error::kIllegalFunctionCall);
    if (!DriveRoot(drive)) Fail(error::kDeviceUnavailable);
    DriveDirectories& drives = Drives();
    // The directory remembered for the drive may have gone since, so it is resolved anew.
    const HostName directory = ResolveName(DosName{drive, drives.Of(drive)});
    if (directory.entry.kind != EntryKind::Directory) Fail(error::kPathNotFound);
    FailIf(TheHost().ChangeWorkingDirectory(directory.path));
    drives.current = drive;
  });
}

void ChangeDirectory(std::string_view path) {
  Service([&] {
    DriveDirectories& drives = Drives();
    const DosName name = FullName(path);
    const HostName directory = ResolveName(name);
    if (directory.entry.kind != EntryKind::Directory) Fail(error::kPathNotFound);
    // For another drive the directory is just remembered; the process moves there when ChangeDrive
    // selects that drive.
    if (name.drive == drives.current) FailIf(TheHost().ChangeWorkingDirectory(directory.path));
    drives.Of(name.drive) = directory.on_drive;
  });
}

}  // namespace dos
