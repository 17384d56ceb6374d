#pragma once
#include <cstdint>

#include "dos/cp437_text.h"

namespace lister {

// The fixed elements of the screen, under the numbers the lister gives them; any other
// number draws nothing.
enum class ScreenPart : std::int16_t {
  kClearedScreen = 1,
  kTitleLine = 2,
  kBannerLine = 3,
  kButtonRow = 4,
  kDialogBox = 5,
};
void DrawScreenPart(ScreenPart part);

// A framed rectangle from the first nine characters of `characters` (code page 437); fill 0
// leaves the inside untouched.
void DrawBox(int top, int left, int bottom, int right, int foreground, int background,
             dos::Cp437Text characters, int fill);

}  // namespace lister
