#pragma once
// One poll of the keyboard and the mouse, as the command loop and every dialog make it.
#include <cstdint>

namespace lister {

struct DialogInput {
  std::int16_t key_code = 0;
  std::int16_t mouse_row = 0;
  std::int16_t mouse_column = 0;
  bool left_down = false;

  // The left button is down on `row`, columns `first` to `last` inclusive.
  bool ClickOn(int row, int first, int last) const {
    return left_down && mouse_row == row && mouse_column >= first && mouse_column <= last;
  }
};

// ReadKeyCode, then MouseStatus into the lister's mouse state, and the cell under the mouse.
DialogInput PollInput();

// The options line of a message box, "Optionen:    [ESC]" from row 13, column 10, followed by
// "    [W]iederholen" where a retry is offered. One poll: ESC or a click on [ESC] is Escape;
// where offered, Enter, W, w or a click on [W]iederholen is Retry.
enum class OptionChoice { None, Escape, Retry };
OptionChoice PollOptions(bool retry_offered);

}  // namespace lister
