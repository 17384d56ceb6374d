#pragma once
#include <cstdint>

namespace lister {

// Draws rows 4 to 23 from TopLine and ColumnOffset and the position indicator; highlight
// other than 0 shows the first row in white.
void ShowPage(std::int16_t highlight);

}  // namespace lister
