#include "lister/command_loop.h"

#include <algorithm>
#include <array>

#include "console/mouse.h"
#include "console/screen.h"
#include "dos/codepage437.h"
#include "lister/dialog_input.h"
#include "lister/page_view.h"
#include "lister/printing.h"
#include "lister/program_end.h"
#include "lister/screen_frame.h"
#include "lister/search.h"
#include "lister/state.h"

namespace lister {
namespace {

struct ButtonZone {
  int first;
  int last;
  std::int16_t key_code;
};

// Each zone covers one label of the button row, brackets included.
constexpr std::array<ButtonZone, 12> kButtonZones{{
    {2, 6, 27},
    {9, 15, 'D'},
    {18, 24, 'S'},
    {26, 33, 'W'},
    {36, 38, 1075},
    {40, 42, 1077},
    {45, 47, 1072},
    {49, 51, 1080},
    {53, 58, 1073},
    {60, 65, 1081},
    {67, 72, 1071},
    {74, 79, 1079},
}};

// Computed in int: TopLine + 100 near 32766 must not wrap.
void ShowFromLine(int top_line) {
  TopLine = static_cast<std::int16_t>(std::clamp(top_line, 1, LineLimit - 1));
  ShowPage(0);
}

void ShowFromColumn(int column_offset) {
  ColumnOffset = static_cast<std::int16_t>(std::clamp(column_offset, 1, kLastColumnOffset));
  ShowPage(0);
}

}  // namespace

std::int16_t ButtonKeyCode(int column) {
  for (const ButtonZone& zone : kButtonZones) {
    if (column >= zone.first && column <= zone.last) return zone.key_code;
  }
  return 0;
}

void CommandLoop() {
  for (;;) {
    const DialogInput input = PollInput();
    std::int16_t key_code = input.key_code;
    // A held button acts on every pass; a key typed meanwhile is lost.
    if (input.left_down && input.mouse_row == 25) {
      if (const std::int16_t button = ButtonKeyCode(input.mouse_column); button != 0) {
        key_code = button;
      }
    }
    DispatchKey(key_code);
  }
}

void DispatchKey(std::int16_t key_code) {
  switch (key_code) {
    case 27:
      ConfirmExit();
      break;
    case 9:
      ShowFromLine(TopLine + 100);
      break;
    case 1015:
      ShowFromLine(TopLine - 100);
      break;
    case 'D':
    case 'd':
      ChoosePrinter();
      break;
    case 'S':
    case 's':
      StartSearch();
      break;
    case 'W':
    case 'w':
      ContinueSearch();
      break;
    case 1071:
      ShowFromLine(1);
      break;
    case 1079:
      ShowFromLine(LineLimit - 1);
      break;
    case 1072:
      ShowFromLine(TopLine - 1);
      break;
    case 1080:
      ShowFromLine(TopLine + 1);
      break;
    case 1073:
      ShowFromLine(TopLine - kPageRows);
      break;
    case 1081:
      ShowFromLine(TopLine + kPageRows);
      break;
    case 1075:
      ShowFromColumn(ColumnOffset - 8);
      break;
    case 1077:
      ShowFromColumn(ColumnOffset + 8);
      break;
    default:
      break;
  }
}

void ConfirmExit() {
  DrawScreenPart(5);
  DrawScreenPart(3);
  console::MouseHide();
  console::MoveCursor(11, 10);
  console::SetColours(0, 7);
  console::WriteLine(dos::Cp437("Wollen Sie die Ausführung des Dateilisters beenden ?"));
  console::MoveCursor(13, 10);
  console::WriteLine("Optionen:    [J]a    [N]ein");
  console::MoveCursor(13, 24, 1);
  console::MouseShow();
  for (;;) {
    const DialogInput input = PollInput();
    std::int16_t key_code = input.key_code;
    if (input.ClickOn(13, 23, 26)) key_code = 13;
    if (input.ClickOn(13, 31, 36)) key_code = 27;
    switch (key_code) {
      case 13:
      case 'J':
      case 'j':
        EndProgram();
      case 27:
      case 'N':
      case 'n':
        ShowPage(0);
        DrawScreenPart(4);
        return;
      default:
        break;
    }
  }
}

}  // namespace lister
