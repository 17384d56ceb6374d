#include "console/keyboard.h"

#include "console/backend.h"
#include "console/console_state.h"

namespace console {

void ReadKeyCode(std::int16_t& key_code) {
  Buttons().KeyboardPolled();
  // A wheel step goes in as a key: it takes its turn with the keys, and no poll waits on it.
  if (!Input().KeyWaiting()) {
    if (const std::int16_t step = Buttons().TakeWheelKey()) Input().Key(step);
  }
  PollBackend(PollKind::Key);
  key_code = Input().TakeKey();
}

void DropTypeAhead() {
  Input().Clear();
  CurrentBackend().DropTypedKeys();
}

}  // namespace console
