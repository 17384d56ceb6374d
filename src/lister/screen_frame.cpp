#include "lister/screen_frame.h"

#include <string>

#include "console/mouse.h"
#include "console/screen.h"
#include "dos/codepage437.h"
#include "lister/configuration.h"
#include "lister/dialog.h"
#include "lister/state.h"

namespace lister {
namespace {

constexpr std::size_t kTitleNameLength = 36;

const std::string& DefaultBoxSet() {
  static const std::string set = dos::Cp437("┌─┐│ │└─┘");
  return set;
}

// The doubled right and bottom edges give the dialog box its shadow.
const std::string& DialogBoxSet() {
  static const std::string set = dos::Cp437("┌─╖│ ║╘═╝");
  return set;
}

// Characters of the name that are not written would leave a hole at the bar's end.
std::string TitleLine(const std::string& file_name) {
  std::string name = console::WrittenCharacters(file_name);
  if (name.size() > kTitleNameLength) name = "..." + name.substr(name.size() - 33);
  std::string line = dos::Cp437(" PC-ZEITOMAT 1.00 ∙ Dateilister │");
  line.append(46 - name.size(), ' ');
  line += name;
  line += ' ';
  return line;
}

std::string BannerLine() {
  std::string line = "  PC-ZEITOMAT 1.00   " + dos::Cp437("Dateilister - Anzeige von Textdateien");
  line.resize(console::kColumns, ' ');
  return line;
}

// The arrows are code page 437 characters 27, 26, 24 and 25.
constexpr std::string_view kButtonRow =
    " [ESC]  [D]ruck  [S]uche [W]eiter  [\x1b] [\x1a]  [\x18] [\x19] [BLD\x18] [BLD\x19] [POS1] "
    "[ENDE] ";

void ClearWholeScreen() {
  console::SelectTextMode();
  console::SetTextWindow();
  const ColourScheme scheme = Scheme();
  console::SetColours(scheme.text, scheme.back);
  console::ClearScreen();
}

void DrawTitleLine() {
  console::SetColours(0, 15);
  console::MoveCursor(1, 1);
  console::WriteLine(TitleLine(FileName));
  console::SetTextWindow(2, 24);
}

void DrawBottomRow(std::string_view text) {
  console::SetColours(0, Scheme().bar);
  console::MoveCursor(25, 1, 0);
  console::WriteText(text);
}

}  // namespace

void DrawScreenPart(ScreenPart part) {
  console::MouseHide();
  switch (part) {
    case ScreenPart::kClearedScreen: ClearWholeScreen(); break;
    case ScreenPart::kTitleLine: DrawTitleLine(); break;
    case ScreenPart::kBannerLine: DrawBottomRow(BannerLine()); break;
    case ScreenPart::kButtonRow: DrawBottomRow(kButtonRow); break;
    case ScreenPart::kDialogBox:
      DrawBox(kBoxTop, kBoxLeft, kBoxBottom, kBoxRight, 0, 7, DialogBoxSet(), -1);
      break;
    default: break;
  }
  console::MouseShow();
}

void DrawBox(int top, int left, int bottom, int right, int foreground, int background,
             std::string_view characters, int fill) {
  const std::string_view set = characters.size() >= 9 ? characters : DefaultBoxSet();
  if (right < left + 2 || bottom < top + 2 || right > console::kColumns ||
      bottom > console::kRows) {
    return;
  }
  const std::size_t inner = static_cast<std::size_t>(right - left - 1);
  console::MoveCursor(top, left);
  console::SetColours(foreground, background);
  console::WriteText(set[0] + std::string(inner, set[1]) + set[2]);
  console::MoveCursor(bottom, left);
  console::WriteText(set[6] + std::string(inner, set[7]) + set[8]);
  for (int row = top + 1; row <= bottom - 1; ++row) {
    console::MoveCursor(row, left);
    console::WriteText(set.substr(3, 1));
    if (fill != 0) {
      console::WriteText(std::string(inner, set[4]));
    } else {
      console::MoveCursor(row, right);
    }
    console::WriteText(set.substr(5, 1));
  }
  console::MoveCursor(top + 1, left + 1);
}

}  // namespace lister
