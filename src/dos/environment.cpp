#include "dos/environment.h"

#include <algorithm>
#include <vector>

#include "dos/codepage437.h"
#include "dos/drives.h"
#include "dos/failure.h"
#include "dos/host.h"
#include "dos/name_matching.h"
#include "dos/name_resolution.h"

namespace dos {
namespace {

std::string& Tail() {
  static std::string tail;
  return tail;
}

}  // namespace

void SetCommandLine(int argc, const char* const* argv) {
  std::string joined;
  for (int i = 1; i < argc; ++i) {
    if (i > 1) joined += ' ';
    joined += argv[i];
  }
  std::string tail = Cp437(joined);
  const auto text_start = tail.find_first_not_of(' ');
  tail.erase(0, text_start == std::string::npos ? tail.size() : text_start);
  for (char& c : tail) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  Tail() = std::move(tail);
}

std::string EnvironmentValue(std::string_view name) {
  const auto value = TheHost().Variable(Utf8(name));
  return value ? Cp437(*value) : std::string();
}

std::string CommandTail() { return Tail(); }

std::string FindFile(std::string_view pattern) {
  return Service([&]() -> std::string {
    DosName name = CanonicalName(pattern, Drives(), true);
    if (name.components.empty()) return {};
    const std::string wanted = name.components.back();
    name.components.pop_back();
    Host& host = TheHost();
    std::vector<std::string> names;
    try {
      const HostName directory = ResolveName(name);
      if (host.ListDirectory(directory.path, names) != 0) return {};
      std::sort(names.begin(), names.end());
      std::optional<std::string> first;
      for (const auto& host_name : names) {
        const std::string dos_name = Cp437(host_name);
        EntryInfo entry;
        // Hidden names start with a dot on the host.
        if (host_name.front() == '.' || !MatchesPattern(dos_name, wanted)) continue;
        if (host.Inspect(directory.path + "/" + host_name, entry) != 0 ||
            entry.kind != EntryKind::Regular) {
          continue;
        }
        if (dos_name == wanted) return dos_name;
        if (!first) first = dos_name;
      }
      return first.value_or(std::string());
    } catch (const Failure&) {
      // Whatever the cause, no file is found.
      return {};
    }
  });
}

}  // namespace dos
