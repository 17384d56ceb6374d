/*
 * Steps down from the base through directory handles, so each system call sees one short name
 * however long the full path grows. The deepest handle stays open for the object's life, and Write
 * creates its files relative to it. EnterCommand makes the same descent in a shell.
 */
#include "support/deep_directory.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <stdexcept>

namespace zmt_test {
namespace {

// Each level adds 201 characters with its slash: 22 * 201 = 4422, past Linux's PATH_MAX of 4096.
constexpr int kLevels = 22;
const std::string kLevel(200, 'e');

}  // namespace

DeepDirectory::DeepDirectory(const std::filesystem::path& base)
    : base_(base), path_(base.string()) {
  handle_ = open(path_.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
  for (int level = 0; level < kLevels && handle_ >= 0; ++level) {
    // The result is not checked: an existing level is simply entered, and a missing one makes
    // openat fail, which ends the loop with -1.
    mkdirat(handle_, kLevel.c_str(), 0700);
    const int next = openat(handle_, kLevel.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    close(handle_);
    handle_ = next;
    path_ += "/" + kLevel;
  }
  if (handle_ < 0) throw std::runtime_error("cannot make a deep directory in " + base.string());
  if (path_.size() < PATH_MAX) throw std::logic_error("not deeper than the path limit");
}

DeepDirectory::~DeepDirectory() { close(handle_); }

std::string DeepDirectory::EnterCommand() const {
  // -P: a shell that keeps the logical path would give up at the limit.
  std::string command = "cd -P '" + base_.string() + "'";
  for (int level = 0; level < kLevels; ++level) command += " && cd -P " + kLevel;
  return command;
}

void DeepDirectory::Write(std::string_view name, std::string_view bytes, bool executable) const {
  const std::string file(name);
  const int fd = openat(handle_, file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC,
                        executable ? 0700 : 0600);
  // A short write counts as a failure too.
  const bool written =
      fd >= 0 && write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size());
  if (fd >= 0) close(fd);
  if (!written) throw std::runtime_error("cannot write " + file + " in the deep directory");
}

}  // namespace zmt_test
