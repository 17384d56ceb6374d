#pragma once
#include <string>

namespace lister {

// ZMT_ROM with one "\" appended, or empty (the current directory) when it is not set.
std::string HomeDirectory();

}  // namespace lister
