/*
 * Serves a single in-memory file through the host interface, comparing each path exactly against
 * the root and that file's name. Opening hands out one fixed handle and records nothing, so
 * closing has nothing to undo, and a read depends only on the offset passed in and the bytes held
 * at that moment. Calls that would write, append or start a command return the access-refused
 * error.
 */
#include "memory_host.h"

#include <algorithm>
#include <cstring>

#include "dos/error_numbers.h"

namespace zmt_fuzz {
namespace {

constexpr std::string_view kRoot = "/";
constexpr std::string_view kFile = "/INPUT.TXT";
constexpr int kHandle = 1;

}  // namespace

// No variable: drive C is the host's root, the only drive.
std::optional<std::string> MemoryHost::Variable(const std::string&) { return std::nullopt; }
void MemoryHost::PutVariable(const std::string&, const std::string&) {}
bool MemoryHost::OnSearchPath(const std::string&) { return false; }

// A path that is neither of the two still returns 0: info is reset first, so the caller sees the
// default kind and not an old entry's.
int MemoryHost::Inspect(const std::string& path, dos::EntryInfo& info) {
  info = {};
  if (path == kRoot) info.kind = dos::EntryKind::Directory;
  if (path == kFile) info.kind = dos::EntryKind::Regular;
  return 0;
}

int MemoryHost::ListDirectory(const std::string& path, std::vector<std::string>& names) {
  if (path != kRoot) return dos::error::kPathNotFound;
  // Names are listed without their directory, so the leading slash is cut off.
  names = {std::string(kFile.substr(1))};
  return 0;
}

int MemoryHost::WorkingDirectory(std::string& path) {
  path = kRoot;
  return 0;
}

int MemoryHost::ChangeWorkingDirectory(const std::string& path) {
  return path == kRoot ? 0 : dos::error::kPathNotFound;
}

int MemoryHost::RealPath(const std::string& path, std::string& real) {
  real = path;
  return 0;
}

int MemoryHost::OpenRead(const std::string& path, int& handle) {
  if (path != kFile) return dos::error::kFileNotFound;
  handle = kHandle;
  return 0;
}

int MemoryHost::OpenWrite(const std::string&, int&) { return dos::error::kAccessRefused; }
int MemoryHost::OpenAppend(const std::string&, int&) { return dos::error::kAccessRefused; }
int MemoryHost::OpenCommand(const std::string&, int&) { return dos::error::kAccessRefused; }

int MemoryHost::Read(int handle, std::int64_t offset, char* buffer, std::size_t size,
                     std::size_t& got) {
  if (handle != kHandle) return dos::error::kBadFileNameOrNumber;
  // Clamping the offset keeps the subtraction below from wrapping. With 10 bytes held and size 4,
  // offset 8 gives 2 bytes, and offset 12 gives 0 with return code 0, the end of the file.
  const auto from = std::min(static_cast<std::size_t>(offset), bytes_.size());
  got = std::min(size, bytes_.size() - from);
  std::memcpy(buffer, bytes_.data() + from, got);
  return 0;
}

int MemoryHost::Write(int, const char*, std::size_t) { return dos::error::kAccessRefused; }
int MemoryHost::PrinterStatus(int) { return 0; }
int MemoryHost::Close(int) { return 0; }
int MemoryHost::RunChild(const std::vector<std::string>&) { return dos::error::kAccessRefused; }
int MemoryHost::Exec(const std::string&, const std::vector<std::string>&) {
  return dos::error::kAccessRefused;
}

}  // namespace zmt_fuzz
