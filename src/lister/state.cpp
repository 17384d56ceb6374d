/*
 * Holds the variables that the lister's functions share and change directly, with no locking, and
 * puts them back to their start values on request.
 */
#include "lister/state.h"

namespace lister {

std::string FileName;
std::int16_t FileNumber = 0;
std::vector<dos::FilePos> LineIndex;
std::int16_t LineLimit = 0;
dos::FilePos EndPosition = 0;
std::int16_t TopLine = 1;
std::int16_t ColumnOffset = 1;
std::int16_t ConfigValue5 = 0;
std::int16_t ConfigValue7 = 0;
std::string SearchText;
std::string LastSearchText;
std::int16_t SearchReturnLine = 1;
std::int16_t SearchStartLine = 1;
std::int16_t MouseLeft = 0;
std::int16_t MouseRight = 0;
std::int16_t MouseX = 0;
std::int16_t MouseY = 0;

// Repeats the start values of the definitions above, so the two lists must change together. No
// file is closed here.
void ResetState() {
  FileName.clear();
  FileNumber = 0;
  LineIndex.clear();
  LineLimit = 0;
  EndPosition = 0;
  TopLine = 1;
  ColumnOffset = 1;
  ConfigValue5 = 0;
  ConfigValue7 = 0;
  SearchText.clear();
  LastSearchText.clear();
  SearchReturnLine = 1;
  SearchStartLine = 1;
  MouseLeft = MouseRight = MouseX = MouseY = 0;
}

}  // namespace lister
