// The name canonicaliser and the resolution of names against a real directory tree.
// Canonical names hold no empty, "." or ".." component and nothing DOS refuses; a name is
// refused exactly when a plain reading of the refusal rules says so; a canonical name read
// again is itself; a relative name is its drive's current directory and the name. Resolution
// raises only 64 or 76 on drive D:, never leaves D:'s directory, and does not care about the
// case of a to z.
//
// Header: [0] the current drive (n % 4: C, D, E, Z) and whether wildcards are allowed (bit 7),
// [1] the current directory of every drive (n % 4: none, one, two components, "..").
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "dos/codepage437.h"
#include "dos/directories.h"
#include "dos/dos_names.h"
#include "dos/failure.h"
#include "fuzz_input.h"
#include "support/dos_reset.h"
#include "support/host_path.h"
#include "support/raised_number.h"

namespace {

using zmt_test::RaisedNumber;

// Drive D's directory, and what it holds; made once.
class DriveD {
 public:
  DriveD() : root_(zmt_fuzz::ScratchDirectory() / "drive") {
    for (const char* directory : {"Briefe/Alt", "leer",
                                  "\xc3\x9c"
                                  "bung"}) {
      std::filesystem::create_directories(root_ / directory);
    }
    for (const char* file : {"Briefe/Januar.txt", "NOTIZ.TXT",
                             "\xc3\x9c"
                             "bung/gr\xc3\xb6\xc3\x9f"
                             "e.txt"}) {
      std::ofstream(root_ / file) << "x\r\n";
    }
    // The working directory stays: libFuzzer reads its corpus relative to it.
    setenv("ZMT_DRIVE_D", root_.c_str(), 1);
    dos::ResetDos();
  }
  std::string root() const { return root_.string(); }

 private:
  std::filesystem::path root_;
};

std::optional<dos::DosName> Canonical(std::string_view cp437, const dos::DriveDirectories& drives,
                                      bool wildcards) {
  try {
    return dos::CanonicalName({dos::Utf8(cp437), std::nullopt}, drives, wildcards);
  } catch (const dos::Failure& failure) {
    if (failure.number != 64) zmt_fuzz::Broken("a name refused with another number", cp437);
    return std::nullopt;
  }
}

bool IsAscii(std::string_view text) {
  for (const char c : text) {
    if (static_cast<unsigned char>(c) >= 127) return false;
  }
  return true;
}

bool IsSeparator(char c) { return c == '\\' || c == '/'; }

// The refusal rules read plainly, for names of ASCII bytes: a drive that is not a letter,
// ':' anywhere but after the drive letter, a control byte or one of " < > |, and * or ?
// outside the last component or without wildcards.
bool Refused(std::string_view name, bool wildcards) {
  std::size_t from = 0;
  if (name.size() >= 2 && name[1] == ':') {
    const char drive = name[0];
    if (!((drive >= 'a' && drive <= 'z') || (drive >= 'A' && drive <= 'Z'))) return true;
    from = 2;
  }
  std::size_t last = from;  // where the last component starts
  for (std::size_t i = from; i < name.size(); ++i) {
    if (IsSeparator(name[i])) last = i + 1;
  }
  for (std::size_t i = from; i < name.size(); ++i) {
    const auto c = static_cast<unsigned char>(name[i]);
    if (c < 32 || c == ':' || c == '"' || c == '<' || c == '>' || c == '|') return true;
    if ((c == '*' || c == '?') && (!wildcards || i < last)) return true;
  }
  return false;
}

void CheckShape(const dos::DosName& name, std::string_view bytes, bool wildcards) {
  if (name.drive < 'A' || name.drive > 'Z') zmt_fuzz::Broken("no drive letter", bytes);
  const auto& components = name.path.components;
  for (std::size_t i = 0; i < components.size(); ++i) {
    const std::string& part = components[i];
    if (part.empty() || part == "." || part == "..") zmt_fuzz::Broken("a component left", bytes);
    if (part.back() == ' ') zmt_fuzz::Broken("a component with trailing blanks", bytes);
    for (const char c : part) {
      if (IsSeparator(c) || c == ':' || static_cast<unsigned char>(c) < 32) {
        zmt_fuzz::Broken("a separator or control byte in a component", bytes);
      }
      if ((c == '*' || c == '?') && (!wildcards || i + 1 < components.size())) {
        zmt_fuzz::Broken("a wildcard that is not allowed", bytes);
      }
    }
  }
}

std::string FlipCase(std::string text) {
  for (char& c : text) {
    if (c >= 'a' && c <= 'z') {
      c = static_cast<char>(c - 'a' + 'A');
    } else if (c >= 'A' && c <= 'Z') {
      c = static_cast<char>(c - 'A' + 'a');
    }
  }
  return text;
}

std::string Lower(std::string text) {
  for (char& c : text) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return text;
}

void CheckResolution(const DriveD& drive, std::string_view name) {
  const std::string dos_name = "D:\\" + std::string(name);
  std::string path;
  const int raised = RaisedNumber([&] { path = zmt_test::HostPath(dos_name); });
  if (raised != 0) {
    if (raised != 64 && raised != 76) zmt_fuzz::Broken("resolution raised another number", name);
    return;
  }
  if (path != drive.root() && path.rfind(drive.root() + "/", 0) != 0) {
    zmt_fuzz::Broken("resolved outside the drive's directory", name);
  }
  if (!IsAscii(name)) return;
  std::string flipped;
  if (RaisedNumber([&] { flipped = zmt_test::HostPath("D:\\" + FlipCase(std::string(name))); }) !=
      0) {
    zmt_fuzz::Broken("the other case is refused", name);
  }
  // An entry that exists is found in any case; a missing last one keeps the case given.
  const bool same = std::filesystem::exists(path) ? flipped == path : Lower(flipped) == Lower(path);
  if (!same) zmt_fuzz::Broken("the other case resolves elsewhere", name);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const DriveD drive;
  const zmt_fuzz::FuzzInput input(data, size, 2);
  const std::string_view name = input.rest();
  const bool wildcards = (input.Choice(0) & 0x80) != 0;
  dos::DriveDirectories drives;
  drives.current = "CDEZ"[input.Choice(0) % 4];
  static const std::vector<std::vector<std::string>> kDirectories = {
      {}, {"HOME"}, {"HOME", "USER"}, {"Briefe", "Alt"}};
  for (dos::DosPath& directory : drives.directories) {
    directory.components = kDirectories[input.Choice(1) % 4];
  }

  const std::optional<dos::DosName> canonical = Canonical(name, drives, wildcards);
  if (IsAscii(name) && Refused(name, wildcards) == canonical.has_value()) {
    zmt_fuzz::Broken(canonical ? "a name DOS refuses was taken" : "a name refused in vain", name);
  }
  if (canonical) {
    CheckShape(*canonical, name, wildcards);
    const std::string text = dos::DirectoryText(*canonical);
    if (IsAscii(text) && Canonical(text, drives, wildcards) != canonical) {
      zmt_fuzz::Broken("a canonical name read again is another", name);
    }
    const bool relative =
        !(name.size() >= 2 && name[1] == ':') && (name.empty() || !IsSeparator(name[0]));
    if (relative && IsAscii(name)) {
      const std::string absolute = dos::DirectoryText({drives.current, drives.Of(drives.current)}) +
                                   "\\" + std::string(name);
      if (Canonical(absolute, drives, wildcards) != canonical) {
        zmt_fuzz::Broken("a relative name is not its drive's current directory and the name", name);
      }
    }
  }
  CheckResolution(drive, name);
  return 0;
}
