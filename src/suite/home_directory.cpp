#include "suite/home_directory.h"

#include "dos/environment.h"

namespace suite {

std::string HomeDirectory() {
  std::string home = dos::EnvironmentValue("ZMT_ROM");
  // Appended also when the value already ends in "\": the doubled separator is harmless.
  if (!home.empty()) home += '\\';
  return home;
}

}  // namespace suite
