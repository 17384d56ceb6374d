#pragma once
#include <cstdint>
#include <string_view>

namespace lister {

// 1 cleared screen, 2 title line, 3 banner line, 4 button row, 5 dialog box; any other
// number draws nothing.
void DrawScreenPart(std::int16_t part);

// A framed rectangle from the first nine characters of `characters` (code page 437); fill 0
// leaves the inside untouched.
void DrawBox(int top, int left, int bottom, int right, int foreground, int background,
             std::string_view characters, int fill);

}  // namespace lister
