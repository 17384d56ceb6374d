#include "console/keyboard.h"

#include "console/backend.h"
#include "console/input_queue.h"

namespace console {

void ReadKeyCode(std::int16_t& key_code) {
  PollBackend(PollKind::Key);
  key_code = Input().TakeKey();
}

}  // namespace console
