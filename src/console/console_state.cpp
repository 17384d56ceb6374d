/*
 * Keeps one console state for the whole process, built at the first call.
 */
#include "console/console_state.h"

namespace console {

ConsoleState& State() {
  static ConsoleState state;
  return state;
}

InputQueue& Input() { return State().input; }
MouseButtons& Buttons() { return State().mouse; }
PollPacing& Pacing() { return State().pacing; }

}  // namespace console
