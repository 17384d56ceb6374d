#pragma once
// The mouse driver's private side: where reports arrive (through Input()), and its reset for
// tests.
#include "console/input/mouse_buttons.h"

namespace console {

MouseButtons& MouseInput();
void ResetMouseDriver();
int MouseVisibility();  // the driver's counter: 0 shown, below 0 hidden

}  // namespace console
