#include "dos/drives.h"

#include "dos/codepage437.h"
#include "dos/host.h"

namespace dos {
namespace {

std::optional<DriveDirectories>& State() {
  static std::optional<DriveDirectories> state;
  return state;
}

// The part of `path` below `root`, or none when `root` is not a prefix of it.
std::optional<std::string> Below(const std::string& path, const std::string& root) {
  if (root == "/") return path.substr(1);
  if (path == root) return std::string();
  if (path.size() > root.size() && path.compare(0, root.size(), root) == 0 &&
      path[root.size()] == '/') {
    return path.substr(root.size() + 1);
  }
  return std::nullopt;
}

DosDirectory Components(const std::string& host_relative) {
  DosDirectory components;
  std::size_t start = 0;
  while (start < host_relative.size()) {
    std::size_t end = host_relative.find('/', start);
    if (end == std::string::npos) end = host_relative.size();
    if (end > start) components.push_back(Cp437(host_relative.substr(start, end - start)));
    start = end + 1;
  }
  return components;
}

DriveDirectories FromHost() {
  DriveDirectories drives;
  std::string cwd;
  if (TheHost().WorkingDirectory(cwd) != 0) return drives;
  // Drives earlier in the alphabet win a tie.
  std::size_t longest = 0;
  bool found = false;
  for (char drive = 'A'; drive <= 'Z'; ++drive) {
    const auto root = DriveRoot(drive);
    if (!root) continue;
    std::string real;
    if (TheHost().RealPath(*root, real) != 0) continue;
    const auto rest = Below(cwd, real);
    if (rest && (!found || real.size() > longest)) {
      found = true;
      longest = real.size();
      drives.current = drive;
      drives.Of(drive) = Components(*rest);
    }
  }
  return drives;
}

}  // namespace

std::optional<std::string> DriveRoot(char drive) {
  const std::string variable = std::string("ZMT_DRIVE_") + drive;
  if (auto root = TheHost().Variable(variable); root && !root->empty()) return root;
  if (drive == 'C') return std::string("/");
  return std::nullopt;
}

DriveDirectories& Drives() {
  auto& state = State();
  if (!state) state = FromHost();
  return *state;
}

void ForgetDrives() { State().reset(); }

}  // namespace dos
