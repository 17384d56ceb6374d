/*
 * Supplies the command tail, environment values and the first file that fits a pattern.
 * SetCommandLine stores the tail that CommandTail later returns, which is empty until then.
 * FindFile splits the pattern from its directory, resolves the directory and goes through the
 * host's listing.
 */
#include "dos/environment.h"

#include <algorithm>
#include <vector>

#include "dos/ascii_case.h"
#include "dos/codepage437.h"
#include "dos/dos_state.h"
#include "dos/failure.h"
#include "dos/host.h"
#include "dos/host_spellings.h"
#include "dos/name_matching.h"
#include "dos/name_resolution.h"

namespace dos {

void SetCommandLine(int argc, const char* const* argv) {
  std::string tail;
  for (int i = 1; i < argc; ++i) {
    // Arguments are joined by one blank and their borders lost: "a b" and "c" give the same tail
    // as three arguments.
    if (i > 1) tail += ' ';
    tail += argv[i];
  }
  // A DOS command tail ends at its CR.
  tail.erase(std::min(tail.find('\r'), tail.size()));
  // A tail of blanks alone ends up empty.
  tail.erase(0, std::min(tail.find_first_not_of(' '), tail.size()));
  for (char& c : tail) c = AsciiUpper(c);
  State().kept.command_tail = FromHost(tail);
}

std::string EnvironmentValue(std::string_view name) {
  const auto value = TheHost().Variable(Utf8(name));
  return value ? FromHost(*value) : std::string();
}

std::string CommandTail() { return State().kept.command_tail; }

std::string FindFile(std::string_view pattern) {
  return Service([&]() -> std::string {
    // Stands before the inner try, so a failure over the name itself is not turned into "no file
    // found".
    DosName name = FullName(pattern, true);
    std::vector<std::string>& components = name.path.components;
    if (components.empty()) return {};
    const std::string wanted = components.back();
    components.pop_back();
    Host& host = TheHost();
    std::vector<std::string> names;
    try {
      const HostName directory = ResolveName(name);
      if (host.ListDirectory(directory.path, names) != 0) return {};
      // Makes the result independent of the order in which the host lists its entries.
      std::sort(names.begin(), names.end());
      std::optional<std::string> first;
      for (const auto& host_name : names) {
        EntryInfo entry;
        // Hidden names start with a dot on the host.
        if (host_name.front() == '.' || !MatchesHostPattern(host_name, wanted)) continue;
        // An entry that cannot be inspected is passed over and the search goes on.
        if (host.Inspect(directory.path + "/" + host_name, entry) != 0 ||
            entry.kind != EntryKind::Regular) {
          continue;
        }
        // The exact spelling wins over a match earlier in the order, which is why the loop does
        // not stop at the first match.
        if (host_name == wanted) return Cp437(host_name);
        if (!first) first = Cp437(host_name);
      }
      return first.value_or(std::string());
    } catch (const Failure&) {
      // Whatever the cause, no file is found.
      return {};
    }
  });
}

}  // namespace dos
