#pragma once
// Everything the console holds for the process, in one place: the model the programs draw on,
// the backend that shows it, the pacing of the polls, the type-ahead buffer, the mouse driver
// and the text kept live. The services reach it through the accessors below; a test starts
// afresh by replacing the whole of it.
#include <cstdint>

#include "console/input/mouse_buttons.h"
#include "console/input/poll_pacing.h"
#include "console/input_queue.h"
#include "console/screen.h"

namespace console {

class Backend;

struct ConsoleState {
  Screen model;
  Backend* backend = nullptr;  // none: nothing is shown, no input arrives
  PollPacing pacing;
  InputQueue input;
  MouseButtons mouse;              // where the mouse reports arrive
  std::int16_t mouse_present = 0;  // as MousePresent gives it: -1 once a reset found a driver
  int mouse_visibility = -1;       // the driver's counter: 0 shown, below 0 hidden
  void (*live_text)() = nullptr;   // writes a text that changes unseen (a print's progress)
};

// Inline: a print or a search reaches them several times for every line.
inline ConsoleState& State() {
  static ConsoleState state;
  return state;
}

inline InputQueue& Input() { return State().input; }
inline MouseButtons& Buttons() { return State().mouse; }
inline PollPacing& Pacing() { return State().pacing; }

}  // namespace console
