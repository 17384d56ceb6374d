#include "console/poll_pacing.h"

namespace console {
namespace {

// An idle poll waits this long at most; input ends the wait at once. After a longer quiet
// spell the waits grow, since each wake-up costs a little.
constexpr Millis kIdleWait{20};
constexpr Millis kQuietWait{100};
constexpr int kWaitsBeforeQuiet = 25;
// A held mouse button repeats as a held key does: a click acts once, a button held past the
// delay repeats at a steady rate. Only where the program drew since the previous mouse poll
// (drawing hides the mouse cursor) is a held button repeating a command; loops that only read
// between polls (search, printing) are never held up.
constexpr Millis kHeldRepeatDelay{300};
constexpr Millis kHeldRepeatInterval{30};

int Index(PollKind kind) { return static_cast<int>(kind); }

}  // namespace

Millis PollPacing::Wait(PollKind kind, bool held) const {
  if (kind == PollKind::Mouse && PacesHeldButton(held)) {
    return held_repeats_ == 0 ? kHeldRepeatDelay : kHeldRepeatInterval;
  }
  return IdleWait(kind);
}

void PollPacing::Polled(PollKind kind, bool held, bool arrived, bool found) {
  if (kind == PollKind::Mouse) {
    if (arrived) {
      held_repeats_ = 0;
    } else if (PacesHeldButton(held)) {
      ++held_repeats_;
    }
    drew_ = false;
  }
  quiet_waits_ = quiet_[Index(kind)] && !arrived ? quiet_waits_ + 1 : 0;
  if (found) {
    Activity();
  } else {
    quiet_[Index(kind)] = true;
  }
}

void PollPacing::Activity() { quiet_[0] = quiet_[1] = false; }

Millis PollPacing::IdleWait(PollKind kind) const {
  if (!quiet_[Index(kind)]) return Millis{0};
  return quiet_waits_ < kWaitsBeforeQuiet ? kIdleWait : kQuietWait;
}

}  // namespace console
