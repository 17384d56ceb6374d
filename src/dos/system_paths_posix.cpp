/*
 * Shortens a path that reaches PATH_MAX by spelling it from the working directory or, failing
 * that, from the start directory's handle. Start() settles that handle at its first call, so the
 * call must come before the working directory changes; ChangeDirectoryTo makes it ahead of its own
 * move.
 */
#include "dos/system_paths_posix.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <memory>
#include <optional>

#include "dos/host_paths.h"

namespace dos {
namespace {

struct StartDirectory {
  int handle = -1;
  std::string path;
};

std::optional<std::string> WorkingDirectoryPath() {
  // getcwd(3) walks up where the system's own answer would be too long.
  std::unique_ptr<char, void (*)(void*)> cwd(getcwd(nullptr, 0), std::free);
  if (!cwd) return std::nullopt;
  return std::string(cwd.get());
}

// PATH_MAX counts the closing NUL: with 4096, a path of 4095 bytes still fits.
bool TooLong(const std::string& path) { return path.size() >= PATH_MAX; }

// Held open only where its name cannot bring us back: a program with a single descriptor
// free needs it for the file it shows.
StartDirectory& Start() {
  static StartDirectory start = [] {
    StartDirectory opened;
    const auto path = WorkingDirectoryPath();
    if (!path || !TooLong(*path)) return opened;
    // O_PATH needs no read permission on the directory and is enough for openat and fchdir.
    opened.handle = open(".", O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (opened.handle >= 0) opened.path = *path;
    return opened;
  }();
  return start;
}

}  // namespace

void KeepStartDirectory() { Start(); }

SystemPath ForSystem(const std::string& path) {
  if (!TooLong(path)) return {AT_FDCWD, path};
  if (const auto cwd = WorkingDirectoryPath()) {
    std::string relative = RelativePath(path, *cwd);
    if (!TooLong(relative)) return {AT_FDCWD, std::move(relative)};
  }
  const StartDirectory& start = Start();
  if (start.handle >= 0) {
    std::string relative = RelativePath(path, start.path);
    if (!TooLong(relative)) return {start.handle, std::move(relative)};
  }
  return {AT_FDCWD, path};  // refused: too long
}

int ChangeDirectoryTo(const std::string& path) {
  const StartDirectory& start = Start();
  if (start.handle >= 0 && path == start.path) {
    // The open handle outlives the directory's removal and fchdir could still enter it; a link
    // count of 0 shows that it is gone.
    struct stat st {};
    if (fstat(start.handle, &st) == 0 && st.st_nlink == 0) {
      errno = ENOENT;
      return -1;
    }
    return fchdir(start.handle);
  }
  const SystemPath at = ForSystem(path);
  if (at.directory == AT_FDCWD) return chdir(at.name.c_str());
  const int directory = openat(at.directory, at.name.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
  if (directory < 0) return -1;
  const int result = fchdir(directory);
  // close may overwrite the errno that fchdir left for the caller.
  const int saved = errno;
  close(directory);
  errno = saved;
  return result;
}

}  // namespace dos
