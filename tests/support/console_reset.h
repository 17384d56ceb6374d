#pragma once

namespace console {

// Back to the state of program start: model, backend, poll pacing, input, mouse driver.
void ResetConsole();

}  // namespace console
