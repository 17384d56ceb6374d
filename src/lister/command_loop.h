#pragma once
#include <cstdint>

namespace lister {

// Polls the keyboard and the mouse at full speed and acts on every key code; leaves only
// through the program end.
[[noreturn]] void CommandLoop();

// The key code of the button-row label under a column of row 25; 0 between the labels.
std::int16_t ButtonKeyCode(int column);

// One key code of the command loop: a window movement, a dialog, or nothing.
void DispatchKey(std::int16_t key_code);

// ESC: asks whether to end the lister; J, Enter or [J]a end it, N, ESC or [N]ein return.
void ConfirmExit();

}  // namespace lister
