/*
 * Clears the text screen and writes a centred title and hint above the place where a prompt will
 * follow.
 */
#include "launcher/shell_banner.h"

#include <cmath>

#include "console/screen.h"
#include "launcher/texts.h"

namespace launcher {

// With 80 columns, length 35 gives 22.5 and so 22, while length 33 gives 23.5 and so 24.
int CentredColumn(int length) {
  // The default rounding mode takes a half to the even neighbour.
  return static_cast<int>(std::nearbyint((console::kColumns - length) / 2.0));
}

namespace {

void WriteCentred(int row, dos::Cp437Text text) {
  // Code page 437 has one byte per character, so the byte count is the width on the screen.
  console::MoveCursor(row, CentredColumn(static_cast<int>(text.bytes().size())));
  console::WriteLine(text);
}

}  // namespace

void ShowShellBanner() {
  console::SelectTextMode();
  console::SetColours(7, 0);
  console::ClearScreen();

  console::SetColours(15, 0);
  WriteCentred(1, text::kShellTitle);

  console::SetColours(7, 0);
  WriteCentred(3, text::kShellWayBack);

  console::MoveCursor(6, 1);
  console::WriteLine({});
}

}  // namespace launcher
