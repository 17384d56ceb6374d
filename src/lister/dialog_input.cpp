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

}  // namespace lister
