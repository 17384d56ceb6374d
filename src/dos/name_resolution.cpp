#include "dos/name_resolution.h"

#include <algorithm>
#include <vector>

#include "dos/codepage437.h"
#include "dos/drives.h"
#include "dos/error_numbers.h"
#include "dos/failure.h"
#include "dos/name_matching.h"

namespace dos {
namespace {

constexpr std::size_t kLongestHostComponent = 255;
constexpr std::size_t kLongestHostPath = 4095;

std::string Join(const std::string& directory, const std::string& name) {
  return directory.back() == '/' ? directory + name : directory + '/' + name;
}

// The host name in `directory` that the DOS component names; none when no name matches.
std::optional<std::string> MatchInDirectory(const std::string& directory,
                                            const std::string& component) {
  std::vector<std::string> names;
  FailIf(TheHost().ListDirectory(directory, names));
  std::sort(names.begin(), names.end());
  for (const auto& name : names) {
    if (SameName(Cp437(name), component)) return name;
  }
  return std::nullopt;
}

}  // namespace

HostName ResolveName(const DosName& name) {
  const auto root = DriveRoot(name.drive);
  if (!root) Fail(error::kDeviceUnavailable);
  HostName result;
  result.path = *root;
  FailIf(TheHost().Inspect(result.path, result.entry));
  if (result.entry.kind != EntryKind::Directory) Fail(error::kPathNotFound);
  for (std::size_t i = 0; i < name.components.size(); ++i) {
    const bool last = i + 1 == name.components.size();
    const std::string& component = name.components[i];
    std::string host_name = Utf8(component);
    if (host_name.size() > kLongestHostComponent) Fail(error::kBadFileName);
    std::string path = Join(result.path, host_name);
    if (path.size() > kLongestHostPath) Fail(error::kBadFileName);
    FailIf(TheHost().Inspect(path, result.entry));
    if (result.entry.kind == EntryKind::Missing) {
      if (auto match = MatchInDirectory(result.path, component)) {
        host_name = *match;
        path = Join(result.path, host_name);
        FailIf(TheHost().Inspect(path, result.entry));
      }
    }
    if (!last && result.entry.kind != EntryKind::Directory) Fail(error::kPathNotFound);
    result.path = std::move(path);
    result.components.push_back(Cp437(host_name));
  }
  return result;
}

}  // namespace dos
