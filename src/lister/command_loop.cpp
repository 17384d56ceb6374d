/*
 * Turns each poll of keyboard and mouse into one key code and acts on it. A click on the button
 * row becomes the key of its label, so DispatchKey need not know where a code came from. Movements
 * are clamped before they reach the shared TopLine and ColumnOffset, and the page is then redrawn;
 * LineLimit must therefore be set by loading the file first. ConfirmExit polls in a loop of its
 * own, during which the main loop stands still.
 */
#include "lister/command_loop.h"

#include <algorithm>
#include <array>

#include "console/key_codes.h"
#include "console/mouse.h"
#include "console/screen.h"
#include "lister/dialog.h"
#include "lister/page_view.h"
#include "lister/printing.h"
#include "lister/program_end.h"
#include "lister/screen_frame.h"
#include "lister/search.h"
#include "lister/state.h"
#include "lister/texts.h"

namespace lister {
namespace {

namespace key = console::key;

constexpr int kButtonRow = 25;

// Each zone covers one label of the button row, brackets included.
constexpr std::array<ClickZone, 12> kButtonZones{{
    {2, 6, key::kEscape},
    {9, 15, 'D'},
    {18, 24, 'S'},
    {26, 33, 'W'},
    {36, 38, key::kLeft},
    {40, 42, key::kRight},
    {45, 47, key::kUp},
    {49, 51, key::kDown},
    {53, 58, key::kPageUp},
    {60, 65, key::kPageDown},
    {67, 72, key::kHome},
    {74, 79, key::kEnd},
}};

// [J]a stands for Enter, [N]ein for ESC.
constexpr std::array<ClickZone, 2> kExitZones{{{23, 26, key::kEnter}, {31, 36, key::kEscape}}};

// Computed in int: TopLine + 100 near 32766 must not wrap.
void ShowFromLine(int top_line) {
  TopLine = static_cast<std::int16_t>(std::clamp(top_line, 1, LineLimit - 1));
  ShowPage(Highlight::kNone);
}

void ShowFromColumn(int column_offset) {
  ColumnOffset = static_cast<std::int16_t>(std::clamp(column_offset, 1, kLastColumnOffset));
  ShowPage(Highlight::kNone);
}

}  // namespace

std::int16_t ButtonKeyCode(int column) { return ZoneKeyCode(kButtonZones, column); }

void CommandLoop() {
  for (;;) {
    // A held button acts on every pass; a key typed meanwhile is lost.
    DispatchKey(PollInput().KeyOn(kButtonRow, kButtonZones));
  }
}

// Letters are listed in both cases because a typed key may come in either, while the button zones
// give capitals: a click on column 27 of row 25 arrives as 'W' and continues the search.
void DispatchKey(std::int16_t key_code) {
  switch (key_code) {
    case key::kEscape: ConfirmExit(); break;
    case key::kTab: ShowFromLine(TopLine + 100); break;
    case key::kShiftTab: ShowFromLine(TopLine - 100); break;
    case 'D':
    case 'd': ChoosePrinter(); break;
    case 'S':
    case 's': StartSearch(); break;
    case 'W':
    case 'w': ContinueSearch(); break;
    case key::kHome: ShowFromLine(1); break;
    // End puts the last line at the top of the window, not at its bottom.
    case key::kEnd: ShowFromLine(LineLimit - 1); break;
    case key::kUp: ShowFromLine(TopLine - 1); break;
    case key::kDown: ShowFromLine(TopLine + 1); break;
    case key::kPageUp: ShowFromLine(TopLine - kPageRows); break;
    case key::kPageDown: ShowFromLine(TopLine + kPageRows); break;
    case key::kLeft: ShowFromColumn(ColumnOffset - 8); break;
    case key::kRight: ShowFromColumn(ColumnOffset + 8); break;
    default: break;
  }
}

void ConfirmExit() {
  DrawScreenPart(ScreenPart::kDialogBox);
  DrawScreenPart(ScreenPart::kBannerLine);
  console::MouseHide();
  WriteDialogText(text::kExitQuestion, text::kExitOptions);
  console::MoveCursor(kOptionsRow, 24, 1);  // on the J of [J]a
  console::MouseShow();
  for (;;) {
    // Clicks count only on the options row here, so the button row's labels are dead while the
    // question stands.
    switch (PollInput().KeyOn(kOptionsRow, kExitZones)) {
      case key::kEnter:
      case 'J':
      // No break follows: EndProgram must not return, or control would run on into the branch for
      // N.
      case 'j': EndProgram();
      case key::kEscape:
      case 'N':
      case 'n':
        // The dialog leaves TopLine and ColumnOffset alone, so the user comes back to the same
        // part of the file.
        ShowPage(Highlight::kNone);
        DrawScreenPart(ScreenPart::kButtonRow);
        return;
      default: break;
    }
  }
}

}  // namespace lister
