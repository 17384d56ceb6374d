#pragma once
// The first stage of a name: a DOS name made absolute on its drive, with nothing of the host
// in it yet. Pure, so that its rules can be checked as tables.
#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace dos {

// Directory components from the drive's root, code page 437, as spelled.
using DosDirectory = std::vector<std::string>;

struct DosName {
  char drive = 'C';  // A to Z
  DosDirectory components;
  bool operator==(const DosName&) const = default;
};

struct DriveDirectories {
  char current = 'C';
  std::array<DosDirectory, 26> directories;  // each drive's current directory

  const DosDirectory& Of(char drive) const { return directories[drive - 'A']; }
  DosDirectory& Of(char drive) { return directories[drive - 'A']; }
};

// "X:" names a drive (else the current one); "\" and "/" both separate; empty components
// collapse; "." is dropped, ".." goes up (not above the root); a name not starting with a
// separator starts from its drive's current directory. Raises 64 for a name DOS refuses: a
// drive that is not a letter, ":" elsewhere, a control byte or one of " < > |, and "*" or "?"
// unless `wildcards` allows them in the last component.
DosName CanonicalName(std::string_view name, const DriveDirectories& drives,
                      bool wildcards = false);

// "C:\DIR\SUB" for the name of a directory.
std::string DirectoryText(const DosName& name);

}  // namespace dos
