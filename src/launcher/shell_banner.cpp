/*
 * Draws the title and the hint above the shell's prompt, each centred by its length.
 */
#include "launcher/shell_banner.h"

#include <cmath>
#include <string>

#include "console/screen.h"
#include "dos/codepage437.h"

namespace launcher {

// Length 36 gives column 22; 35 gives 22.5 and 37 gives 21.5, and both become 22.
int CentredColumn(int length) {
  // The default rounding mode takes a half to the even neighbour.
  return static_cast<int>(std::nearbyint((console::kColumns - length) / 2.0));
}

namespace {

// Takes code page 437 text: size() counts bytes, which are characters there but not in UTF-8.
void WriteCentred(int row, const std::string& text) {
  console::MoveCursor(row, CentredColumn(static_cast<int>(text.size())));
  console::WriteLine(text);
}

}  // namespace

void ShowShellBanner() {
  console::SelectTextMode();
  console::SetColours(7, 0);
  console::ClearScreen();

  console::SetColours(15, 0);
  WriteCentred(1, dos::Cp437("PC-ZEITOMAT Version 1.00 ∙ DOS-Shell"));

  console::SetColours(7, 0);
  WriteCentred(3, dos::Cp437("EXIT <EINGABE> = Zurück zu PC-ZEITOMAT"));

  console::MoveCursor(6, 1);
  console::WriteLine("");
}

}  // namespace launcher
