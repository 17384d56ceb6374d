/*
 * Turns one reading of keyboard and mouse into a dialog choice. PollInput also refreshes the
 * shared mouse state; PollOptions returns None when nothing fits, so callers poll in a loop.
 */
#include "lister/dialog_input.h"

#include "console/keyboard.h"
#include "console/mouse.h"
#include "lister/state.h"

namespace lister {

DialogInput PollInput() {
  DialogInput input;
  console::ReadKeyCode(input.key_code);
  console::MouseStatus(MouseLeft, MouseRight, MouseX, MouseY);
  input.left_down = MouseLeft == 1;
  input.mouse_row = console::MouseCell(MouseY);
  input.mouse_column = console::MouseCell(MouseX);
  return input;
}

OptionChoice PollOptions(bool retry_offered) {
  const DialogInput input = PollInput();
  // The line starts in column 10, which puts [ESC] in columns 23 to 27.
  if (input.key_code == 27 || input.ClickOn(13, 23, 27)) return OptionChoice::Escape;
  if (!retry_offered) return OptionChoice::None;
  const std::int16_t key = input.key_code;
  if (key == 13 || key == 'W' || key == 'w' || input.ClickOn(13, 32, 44)) {
    return OptionChoice::Retry;
  }
  return OptionChoice::None;
}

}  // namespace lister
