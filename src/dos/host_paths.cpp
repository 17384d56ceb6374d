/*
 * Splits, joins and rewrites host paths purely as text, without asking the file system.
 */
#include "dos/host_paths.h"

namespace dos {

std::vector<std::string> HostComponents(std::string_view path) {
  std::vector<std::string> components;
  std::size_t start = 0;
  while (start < path.size()) {
    std::size_t end = path.find('/', start);
    if (end == std::string::npos) end = path.size();
    if (end > start) components.emplace_back(path.substr(start, end - start));
    start = end + 1;
  }
  return components;
}

std::string JoinedHostPath(std::string_view directory, std::string_view name) {
  std::string path(directory);
  // `directory` must not be empty, as back() needs a last character; "/" gets no second slash.
  if (path.back() != '/') path += '/';
  path += name;
  return path;
}

std::string RelativePath(std::string_view path, std::string_view from) {
  const auto to = HostComponents(path);
  const auto here = HostComponents(from);
  std::size_t common = 0;
  while (common < to.size() && common < here.size() && to[common] == here[common]) ++common;
  // From /a/b/c to /a/d one name is common: ".." here, "/.." for the second level up, then "/d",
  // giving "../../d".
  std::string relative = common == here.size() ? "." : "..";
  for (std::size_t up = common + 1; up < here.size(); ++up) relative += "/..";
  for (std::size_t down = common; down < to.size(); ++down) relative += "/" + to[down];
  return relative;
}

}  // namespace dos
