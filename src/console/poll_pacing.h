#pragma once
// When a poll of the keyboard or the mouse may wait for input, and how long. A poll may wait
// when the previous poll of its kind found nothing and nothing happened since: polls of the
// other kind that found nothing do not count, so a loop that polls the keyboard and the mouse
// between pieces of work never waits, and one with nothing else to do waits on every pass.
// Pure: the backend does the waiting.
#include "console/input_decoder.h"

namespace console {

enum class PollKind { Key, Mouse };

class PollPacing {
 public:
  // How long the next poll of `kind` may wait for input; zero: not at all. `held`: a mouse
  // button is down and no report waits to change it.
  Millis Wait(PollKind kind, bool held) const;
  // The poll that was given Wait(kind, held) is done: `arrived`, anything came in; `found`,
  // it found something of its kind.
  void Polled(PollKind kind, bool held, bool arrived, bool found);
  // Any screen change or work: the next poll of either kind is busy.
  void Activity();
  // The program hid or showed the mouse cursor, as it does around drawing.
  void Drew() { drew_ = true; }

 private:
  Millis IdleWait(PollKind kind) const;
  bool PacesHeldButton(bool held) const { return drew_ && held; }

  bool quiet_[2] = {false, false};  // per kind: the previous poll found nothing
  bool drew_ = false;               // since the previous mouse poll
  int quiet_waits_ = 0;             // idle polls in a row that found nothing
  int held_repeats_ = 0;            // paced mouse polls in a row that saw the button still held
};

}  // namespace console
