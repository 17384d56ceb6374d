#pragma once
#include <string>

namespace suite {

// ZMT_ROM with one "\" appended, or empty (the current directory) when it is not set.
std::string HomeDirectory();

}  // namespace suite
