#pragma once
#include <cstdint>
#include <string>

namespace lister {

inline constexpr int kPageRows = 20;
inline constexpr int kLastColumnOffset = 176;

// Draws rows 4 to 23 from TopLine and ColumnOffset and the position indicator; highlight
// other than 0 shows the first row in white.
void ShowPage(std::int16_t highlight);

// "00001:001": TopLine in 5 digits, ColumnOffset in 3.
std::string PositionIndicator(int top_line, int column_offset);

}  // namespace lister
