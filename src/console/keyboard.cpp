#include "console/keyboard.h"

#include "console/backend.h"

namespace console {

void ReadKeyCode(std::int16_t& key_code) {
  key_code = CurrentBackend().PollKey(NextPollIdle(PollKind::Key));
  PollFound(PollKind::Key, key_code != 0);
}

}  // namespace console
