#pragma once
// The first stage of a name: a DOS name made absolute on its drive, with nothing of the host
// in it yet. Pure, so that its rules can be checked as tables. Names are read in the host's
// spelling (UTF-8), so that a name the host gave finds the host's entry again whatever code
// page 437 makes of it (dos/host_spellings.h says where the spelling comes from).
#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace dos {

// A path on a drive: its components from the drive's root, as the host spells them. Only a
// start directory that no drive holds counts from the host's root instead.
struct DosPath {
  std::vector<std::string> components;
  bool from_host_root = false;
  bool operator==(const DosPath&) const = default;
};

struct DosName {
  char drive = 'C';  // A to Z
  DosPath path;
  bool operator==(const DosName&) const = default;
};

// Drive A is 0, Z is 25.
inline std::size_t DriveIndex(char drive) { return static_cast<std::size_t>(drive - 'A'); }

struct DriveDirectories {
  char current = 'C';
  std::array<DosPath, 26> directories;  // each drive's current directory

  const DosPath& Of(char drive) const { return directories[DriveIndex(drive)]; }
  DosPath& Of(char drive) { return directories[DriveIndex(drive)]; }
};

// A DOS name in the host's spelling: a whole name, or what follows a directory it starts from.
struct SpelledName {
  std::string text;  // UTF-8
  std::optional<DosName> start;
};

// "\" and "/" alike end a component of a DOS name.
constexpr bool IsSeparator(char c) { return c == '\\' || c == '/'; }

// "X:" names a drive (else the current one); "\" and "/" both separate; empty components
// collapse; trailing blanks of a component are ignored; "." is dropped, ".." goes up (not
// above the root); a name not starting with a separator starts from its drive's current
// directory, a name with a `start` from there. Raises 64 for a name DOS refuses: a drive that
// is not a letter, ":" elsewhere, a control byte or one of " < > |, and "*" or "?" unless
// `wildcards` allows them in the last component.
DosName CanonicalName(const SpelledName& spelled, const DriveDirectories& drives,
                      bool wildcards = false);

// "C:\DIR\SUB" for the name of a directory, in code page 437.
std::string DirectoryText(const DosName& name);

}  // namespace dos
