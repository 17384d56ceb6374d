/*
 * Walks a canonical name down from the root of its drive, or of the host, to a host entry. For
 * each component ResolveName has MatchInDirectory search the directory reached so far, then adds
 * the spelling found to both the host path and on_drive, so the next search runs in a directory
 * that exists under that name. A missing last component is an answer, not a failure.
 */
#include "dos/name_resolution.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "dos/drives.h"
#include "dos/error_numbers.h"
#include "dos/failure.h"
#include "dos/host_paths.h"
#include "dos/name_matching.h"

namespace dos {
namespace {

constexpr std::size_t kLongestHostComponent = 255;

struct Entry {
  std::string name;
  EntryInfo info;
};

Entry Inspected(const std::string& directory, std::string name) {
  Entry entry{std::move(name), {}};
  FailIf(TheHost().Inspect(JoinedHostPath(directory, entry.name), entry.info));
  return entry;
}

// The entry in `directory` that the component names: its exact spelling when that exists and
// will do, else the first other spelling in byte order that will do, else the first that
// exists; the component as given when none does.
Entry MatchInDirectory(const std::string& directory, const std::string& component,
                       const EntryWanted& wanted) {
  const auto will_do = [&](const Entry& entry) {
    return entry.info.kind != EntryKind::Missing && (!wanted || wanted(entry.info));
  };
  Entry exact = Inspected(directory, component);
  // An exact spelling that will do ends the search before the directory is listed.
  if (will_do(exact)) return exact;
  std::vector<std::string> names;
  FailIf(TheHost().ListDirectory(directory, names));
  // Sorted so that the choice among several spellings does not depend on the order the host lists
  // them in.
  std::sort(names.begin(), names.end());
  std::optional<Entry> first;
  // With "Data" a directory and "DATA" a file, a caller that wants a file and asks for "Data" gets
  // "DATA"; were "DATA" refused too, "Data" would be the answer.
  if (exact.info.kind != EntryKind::Missing) first = exact;
  for (const auto& name : names) {
    if (name == component || !SameHostName(name, component)) continue;
    Entry entry = Inspected(directory, name);
    if (will_do(entry)) return entry;
    if (!first && entry.info.kind != EntryKind::Missing) first = std::move(entry);
  }
  return first ? *first : exact;
}

}  // namespace

HostName ResolveName(const DosName& name, const EntryWanted& wanted) {
  HostName result;
  if (name.path.from_host_root) {
    result.path = std::string("/");
  } else {
    const auto root = DriveRoot(name.drive);
    if (!root) Fail(error::kDeviceUnavailable);
    result.path = *root;
  }
  result.on_drive.from_host_root = name.path.from_host_root;
  // A name without components ends here, with the root's own entry as the result.
  FailIf(TheHost().Inspect(result.path, result.entry));
  if (result.entry.kind != EntryKind::Directory) Fail(error::kPathNotFound);
  const auto& components = name.path.components;
  for (std::size_t i = 0; i < components.size(); ++i) {
    const bool last = i + 1 == components.size();
    if (components[i].size() > kLongestHostComponent) Fail(error::kBadFileName);
    Entry entry = MatchInDirectory(result.path, components[i], last ? wanted : nullptr);
    // A missing entry fails here as well, its kind not being Directory.
    if (!last && entry.info.kind != EntryKind::Directory) Fail(error::kPathNotFound);
    result.path = JoinedHostPath(result.path, entry.name);
    result.entry = entry.info;
    result.on_drive.components.push_back(std::move(entry.name));
  }
  return result;
}

}  // namespace dos
