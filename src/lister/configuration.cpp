/*
 * Reads two settings from the suite's configuration and picks the lister's colours by them;
 * ReadConfig must run before Scheme.
 */
#include "lister/configuration.h"

#include <string>

#include "dos/environment.h"
#include "dos/files.h"
#include "lister/state.h"
#include "suite/home_directory.h"

namespace lister {

void ReadConfig() {
  const std::string name = suite::HomeDirectory() + "ZEITOMAT.CFG";
  // Set before the search, so that a missing file leaves -1 here and ConfigValue5 alone decides
  // the scheme.
  ConfigValue7 = -1;
  if (dos::FindFile(name).empty()) return;
  const std::int16_t number = dos::NextFreeFileNumber();
  dos::OpenFile(name, number, dos::FileMode::Read);
  // The other lines belong to the suite's main program; only 5 and 7 are ours.
  dos::SkipLine skip;
  for (int line = 1; line <= 4; ++line) dos::ReadLine(number, skip);
  ConfigValue5 = dos::ReadItemNumber(number);
  dos::ReadLine(number, skip);
  ConfigValue7 = dos::ReadItemNumber(number);
  dos::CloseFile(number);
}

ColourScheme Scheme() {
  if (ConfigValue5 == 0 || ConfigValue5 == 3 || ConfigValue7 != -1) return {7, 0, 0, 7};
  return {7, 4, 1, 3};
}

}  // namespace lister
