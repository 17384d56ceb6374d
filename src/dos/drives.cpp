#include "dos/drives.h"

#include "dos/dos_state.h"
#include "dos/host.h"
#include "dos/host_paths.h"

namespace dos {
namespace {

// A relative mapping would move with every change of directory: it is taken against the
// working directory at start, once.
std::string Absolute(const std::string& root, const std::string& cwd) {
  if (root.front() == '/' || cwd.empty()) return root;
  std::string path = cwd;
  for (const std::string& component : HostComponents(root)) {
    if (component != ".") path = JoinedHostPath(path, component);
  }
  return path;
}

// The part of `path` below `root`, or none when `root` is not a prefix of it.
std::optional<std::string> Below(const std::string& path, const std::string& root) {
  // Below "/" the general test would look for a second slash at index 1 and miss "/home".
  if (root == "/") return path.substr(1);
  if (path == root) return std::string();
  // The slash after the prefix is required, or "/srv/cd" would count as lying below "/srv/c".
  if (path.size() > root.size() && path.compare(0, root.size(), root) == 0 &&
      path[root.size()] == '/') {
    return path.substr(root.size() + 1);
  }
  return std::nullopt;
}

DriveState ReadDrives() {
  DriveState state;
  Host& host = TheHost();
  std::string cwd;
  if (host.WorkingDirectory(cwd) != 0) cwd.clear();
  for (char drive = 'A'; drive <= 'Z'; ++drive) {
    const std::string variable = std::string("ZMT_DRIVE_") + drive;
    auto root = host.Variable(variable);
    std::optional<std::string>& mapped = state.roots[DriveIndex(drive)];
    if (root && !root->empty()) {
      mapped = Absolute(*root, cwd);
      // The programs started from here would take a relative mapping against their own
      // directory: they get it as resolved.
      if (*mapped != *root) host.PutVariable(variable, *mapped);
    } else if (drive == 'C') {
      mapped = std::string("/");
    }
  }
  if (cwd.empty()) return state;
  DriveDirectories& drives = state.directories;
  // Drives earlier in the alphabet win a tie.
  std::optional<std::size_t> longest;
  for (char drive = 'A'; drive <= 'Z'; ++drive) {
    const auto& root = state.roots[DriveIndex(drive)];
    std::string real;
    if (!root || host.RealPath(*root, real) != 0) continue;
    const auto rest = Below(cwd, real);
    if (rest && (!longest || real.size() > *longest)) {
      longest = real.size();
      drives.current = drive;
      drives.Of(drive).components = HostComponents(*rest);
    }
  }
  if (!longest) drives.Of('C') = DosPath{HostComponents(cwd), true};
  return state;
}

DriveState& TheState() {
  auto& drives = State().kept.drives;
  if (!drives) drives = ReadDrives();
  return *drives;
}

}  // namespace

std::optional<std::string> DriveRoot(char drive) { return TheState().roots[DriveIndex(drive)]; }

DriveDirectories& Drives() { return TheState().directories; }

}  // namespace dos
