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

}  // namespace lister
