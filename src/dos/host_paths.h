#pragma once
// Host paths taken apart and named from elsewhere: the system refuses a path of its limit's
// length or more whole, but takes a short name from a directory nearby.
#include <string>
#include <string_view>
#include <vector>

namespace dos {

// The names between the slashes; empty ones (a leading, doubled or trailing slash) are none.
std::vector<std::string> HostComponents(std::string_view path);

// `name` below `directory`, one "/" between them.
std::string JoinedHostPath(std::string_view directory, std::string_view name);

// `path` (absolute) named from `from`, an absolute directory path without links, "." or "..":
// "." for `from` itself, "./rest" below it, else one "../" for each level up from it.
std::string RelativePath(std::string_view path, std::string_view from);

}  // namespace dos
