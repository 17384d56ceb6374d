#include "console/keyboard.h"

#include "console/host.h"

namespace console {

void ReadKeyCode(std::int16_t& key_code) {
  const bool idle = NextPollIdle();
  key_code = CurrentHost().PollKey(idle);
  PollFound(key_code != 0);
}

}  // namespace console
