#pragma once
#include <cstdint>
#include <string>

namespace console {

// Edits `text` in place at row, column, at most `maximum` characters. Enter returns the
// text; ESC leaves the one-character text of code 27. The text cursor is left visible.
void EditLine(const std::int16_t& row, const std::int16_t& column, std::string& text,
              const std::int16_t& maximum);

}  // namespace console
