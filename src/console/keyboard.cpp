#include "console/keyboard.h"

#include "console/host.h"

namespace console {

void ReadKeyCode(std::int16_t& key_code) {
  key_code = CurrentHost().PollKey(NextPollIdle(PollKind::Key));
  PollFound(PollKind::Key, key_code != 0);
}

}  // namespace console
