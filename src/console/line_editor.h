#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace console {

// Edits `text` in place at row, column, at most `maximum` characters. Enter returns the
// text; ESC leaves the one-character text of code 27. The text cursor is left visible.
void EditLine(const std::int16_t& row, const std::int16_t& column, std::string& text,
              const std::int16_t& maximum);

// The text EditLine leaves after ESC: how its caller learns of the cancel.
inline constexpr std::string_view kEditCancelled = "\x1B";

}  // namespace console
