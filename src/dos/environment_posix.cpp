/*
 * Reads and sets the process's own environment and looks a command up along PATH. Nothing is
 * cached, so a variable put here counts from the next call on.
 */
#include "dos/environment_posix.h"

#include <unistd.h>

#include <cstdlib>
#include <string_view>

namespace dos::posix {

std::optional<std::string> Variable(const std::string& name) {
  const char* value = std::getenv(name.c_str());
  if (!value) return std::nullopt;
  return std::string(value);
}

void PutVariable(const std::string& name, const std::string& value) {
  setenv(name.c_str(), value.c_str(), 1);
}

bool OnSearchPath(const std::string& command) {
  const char* path = std::getenv("PATH");
  if (!path) return false;
  std::string_view list = path;
  for (;;) {
    const std::size_t end = list.find(':');
    const std::string_view dir = list.substr(0, end);
    // An empty entry is the working directory.
    const std::string file = std::string(dir.empty() ? "." : dir) + "/" + command;
    if (access(file.c_str(), X_OK) == 0) return true;
    if (end == std::string_view::npos) return false;
    // With PATH "/bin::/opt" and the command "lp" the loop tries /bin/lp, ./lp and /opt/lp, in
    // that order.
    list.remove_prefix(end + 1);
  }
}

}  // namespace dos::posix
