/*
 * Draws the fixed parts around the page: the title in row 1, the bar in row 25 and the dialog box.
 * DrawScreenPart hides the mouse pointer while it draws and shows it again at the end, so a caller
 * that goes on writing hides it once more. Clearing has to come before the other parts.
 */
#include "lister/screen_frame.h"

#include <string>
#include <utility>

#include "console/mouse.h"
#include "console/screen.h"
#include "lister/configuration.h"
#include "lister/dialog.h"
#include "lister/state.h"
#include "lister/texts.h"

namespace lister {
namespace {

constexpr std::size_t kTitleNameLength = 36;

// Characters of the name that are not written would leave a hole at the bar's end.
dos::Cp437String TitleLine(const std::string& file_name) {
  std::string name = console::WrittenCharacters(file_name);
  // A long name keeps its end: of 40 characters the last 33 stay behind "...", which makes 36.
  if (name.size() > kTitleNameLength) name = "..." + name.substr(name.size() - 33);
  std::string line(text::kTitle.bytes());
  // The title's 33 characters, 46 for blanks and name, and a last blank make 80 columns; a name of
  // 12 gets 34 blanks. The limit of 36 keeps this count positive.
  line.append(46 - name.size(), ' ');
  line += name;
  line += ' ';
  return dos::Cp437String::FromBytes(std::move(line));
}

dos::Cp437String BannerLine() {
  std::string line(text::kBannerName.bytes());
  line += text::kBanner.bytes();
  line.resize(console::kColumns, ' ');
  return dos::Cp437String::FromBytes(std::move(line));
}

// A top or bottom edge: its corners and `inner` characters between them, from a box set.
dos::Cp437String Edge(char first, std::size_t inner, char middle, char last) {
  return dos::Cp437String::FromBytes(first + std::string(inner, middle) + last);
}

void ClearWholeScreen() {
  console::SelectTextMode();
  // DrawTitleLine leaves the window at rows 2 to 24, so it is lifted before the whole screen is
  // cleared.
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

void DrawBottomRow(dos::Cp437Text text) {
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
    case ScreenPart::kButtonRow: DrawBottomRow(text::kButtons); break;
    case ScreenPart::kDialogBox:
      DrawBox(kBoxTop, kBoxLeft, kBoxBottom, kBoxRight, 0, 7, text::kDialogBoxCharacters, -1);
      break;
    default: break;
  }
  console::MouseShow();
}

void DrawBox(int top, int left, int bottom, int right, int foreground, int background,
             dos::Cp437Text characters, int fill) {
  const std::string_view set =
      (characters.bytes().size() >= 9 ? characters : text::kBoxCharacters).bytes();
  // The frame needs at least one column and one row inside it; otherwise nothing is drawn, and
  // cursor and colours stay as they were.
  if (right < left + 2 || bottom < top + 2 || right > console::kColumns ||
      bottom > console::kRows) {
    return;
  }
  const std::size_t inner = static_cast<std::size_t>(right - left - 1);
  console::MoveCursor(top, left);
  console::SetColours(foreground, background);
  console::WriteText(Edge(set[0], inner, set[1], set[2]));
  console::MoveCursor(bottom, left);
  console::WriteText(Edge(set[6], inner, set[7], set[8]));
  for (int row = top + 1; row <= bottom - 1; ++row) {
    console::MoveCursor(row, left);
    console::WriteText(dos::Cp437Text::FromBytes(set.substr(3, 1)));
    // The dialog box passes -1, so the blank in set[4] wipes what an earlier dialog wrote.
    if (fill != 0) {
      console::WriteText(dos::Cp437String::FromBytes(std::string(inner, set[4])));
    } else {
      console::MoveCursor(row, right);
    }
    console::WriteText(dos::Cp437Text::FromBytes(set.substr(5, 1)));
  }
  console::MoveCursor(top + 1, left + 1);
}

}  // namespace lister
