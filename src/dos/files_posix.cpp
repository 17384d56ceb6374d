/*
 * Does the host's work on files and directories with plain system calls and returns 0 or a
 * run-time error number made from errno. Most calls first pass the path through ForSystem, which
 * gives a directory handle and a name for the "at" calls. Both ways of opening a file go through
 * one helper that accepts regular files only.
 */
#include "dos/files_posix.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <memory>

#include "dos/error_numbers.h"
#include "dos/system_paths_posix.h"

namespace dos::posix {
namespace {

// `handle` is set only on success; on every other way out nothing stays open.
int OpenRegular(const std::string& path, int flags, int& handle) {
  const SystemPath at = ForSystem(path);
  const int fd = openat(at.directory, at.name.c_str(), flags, 0666);
  // ENXIO comes from opening a FIFO for writing that nobody reads. The table would make it 68, but
  // here it is one more entry that is not a regular file, so it gives 75.
  if (fd < 0) return errno == ENXIO ? error::kAccessRefused : ErrorNumberFromErrno(errno);
  struct stat st {};
  // Asks the open descriptor and not the path, so the answer holds for the very file that was
  // opened.
  if (fstat(fd, &st) < 0 || !S_ISREG(st.st_mode)) {
    close(fd);
    return error::kAccessRefused;
  }
  handle = fd;
  return 0;
}

}  // namespace

int Inspect(const std::string& path, EntryInfo& info) {
  struct stat st {};
  info = {};
  const SystemPath at = ForSystem(path);
  // Flags of 0 follow symbolic links: a link is reported as what it points to, and one that points
  // nowhere as Missing.
  if (fstatat(at.directory, at.name.c_str(), &st, 0) < 0) {
    if (errno == ENOENT || errno == ENOTDIR) return 0;
    return ErrorNumberFromErrno(errno);
  }
  if (S_ISREG(st.st_mode)) {
    info.kind = EntryKind::Regular;
    info.executable = faccessat(at.directory, at.name.c_str(), X_OK, 0) == 0;
  } else if (S_ISDIR(st.st_mode)) {
    info.kind = EntryKind::Directory;
  } else {
    info.kind = EntryKind::Other;
  }
  return 0;
}

int ListDirectory(const std::string& path, std::vector<std::string>& names) {
  names.clear();
  const SystemPath at = ForSystem(path);
  const int fd = openat(at.directory, at.name.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return ErrorNumberFromErrno(errno);
  // From here the stream owns fd and closedir closes it; only when fdopendir fails is fd still to
  // be closed by hand.
  std::unique_ptr<DIR, int (*)(DIR*)> dir(fdopendir(fd), closedir);
  if (!dir) {
    close(fd);
    return ErrorNumberFromErrno(errno);
  }
  while (const dirent* entry = readdir(dir.get())) {
    const std::string name = entry->d_name;
    if (name != "." && name != "..") names.push_back(name);
  }
  return 0;
}

int WorkingDirectory(std::string& path) {
  std::unique_ptr<char, void (*)(void*)> cwd(getcwd(nullptr, 0), std::free);
  if (!cwd) return ErrorNumberFromErrno(errno);
  path = cwd.get();
  return 0;
}

int ChangeWorkingDirectory(const std::string& path) {
  return ChangeDirectoryTo(path) < 0 ? ErrorNumberFromErrno(errno) : 0;
}

int RealPath(const std::string& path, std::string& real) {
  std::unique_ptr<char, void (*)(void*)> resolved(realpath(path.c_str(), nullptr), std::free);
  if (!resolved) return ErrorNumberFromErrno(errno);
  real = resolved.get();
  return 0;
}

int OpenRead(const std::string& path, int& handle) {
  // O_NONBLOCK: a FIFO must not wait for a writer before it is refused.
  return OpenRegular(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC, handle);
}

int OpenWrite(const std::string& path, int& handle) {
  return OpenRegular(path, O_WRONLY | O_CREAT | O_TRUNC | O_NONBLOCK | O_CLOEXEC, handle);
}

int Read(int handle, std::int64_t offset, char* buffer, std::size_t size, std::size_t& got) {
  for (;;) {
    // pread leaves the descriptor's own offset alone, so the position is the caller's to keep. It
    // may deliver fewer bytes than asked for.
    const ssize_t n = pread(handle, buffer, size, static_cast<off_t>(offset));
    if (n >= 0) {
      got = static_cast<std::size_t>(n);
      return 0;
    }
    if (errno != EINTR) return ErrorNumberFromErrno(errno);
  }
}

int Write(int handle, const char* data, std::size_t size) {
  while (size > 0) {
    const ssize_t n = write(handle, data, size);
    if (n < 0) {
      if (errno == EINTR) continue;
      return ErrorNumberFromErrno(errno);
    }
    // The system may take only a part: if 60 of 100 bytes went out, the next round sends the 40
    // from data + 60.
    data += n;
    size -= static_cast<std::size_t>(n);
  }
  return 0;
}

int Close(int handle) {
  // EINTR counts as closed: Linux has freed the descriptor by then, and a second close could hit a
  // file opened since.
  return close(handle) < 0 && errno != EINTR ? ErrorNumberFromErrno(errno) : 0;
}

}  // namespace dos::posix
