#pragma once
#include <cstdint>
#include <string>

namespace lister {

inline constexpr int kPageRows = 20;
inline constexpr int kLastColumnOffset = 176;

// The highlight flag of ShowPage, with the values the lister passes; any value other than 0
// highlights.
enum class Highlight : std::int16_t { kNone = 0, kFirstRow = -1 };

// Draws rows 4 to 23 from TopLine and ColumnOffset and the position indicator; a highlight
// shows the first row in white.
void ShowPage(Highlight highlight);

// "00001:001": TopLine in 5 digits, ColumnOffset in 3.
std::string PositionIndicator(int top_line, int column_offset);

}  // namespace lister
