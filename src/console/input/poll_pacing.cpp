#include "console/input/poll_pacing.h"

namespace console {
namespace {

// Polls between pieces of work ask the terminal this often at most.
constexpr Millis kReadInterval{1};
// A held mouse button repeats as a held key does: a click acts once, a button held past the
// delay repeats at a steady rate. Only where the program drew since the previous mouse poll
// (drawing hides the mouse cursor) is a held button repeating a command; loops that only read
// between polls (search, printing) are never held up.
constexpr Millis kHeldRepeatDelay{300};
constexpr Millis kHeldRepeatInterval{30};

}  // namespace

PollPlan PollPacing::Begin(PollKind kind, const UnreadInput& unread, Millis now) {
  kind_ = kind;
  paces_held_ = kind == PollKind::Mouse && drew_ && unread.held;
  PollPlan plan;
  plan.wait = Wait(unread);
  plan.read = plan.wait > Millis{0} || !last_read_ || now - *last_read_ >= kReadInterval;
  if (plan.read) last_read_ = now;
  return plan;
}

void PollPacing::End(bool arrived, bool found, bool settled) {
  settled_ = settled;
  passed_by_ = 0;
  if (kind_ == PollKind::Mouse) {
    if (arrived) {
      held_repeats_ = 0;
    } else if (paces_held_) {
      ++held_repeats_;
    }
    drew_ = false;
  }
  if (found) {
    Activity();
  } else {
    quiet_[Index(kind_)] = true;
  }
}

void PollPacing::TimePassed(Millis now) {
  if (!last_read_ || now - *last_read_ >= kReadInterval) {
    TimePassed();
  } else {
    passed_by_ = 0;  // the time is known: the polls since are no longer a guess at it
  }
}

void PollPacing::Activity() { quiet_[0] = quiet_[1] = false; }

// Input the program has not taken yet is taken first: a key poll that waited while a report
// waits for the status after it would hold that click back until the next input.
Millis PollPacing::Wait(const UnreadInput& unread) const {
  if (unread.key || unread.mouse_report) return Millis{0};
  if (paces_held_) return held_repeats_ == 0 ? kHeldRepeatDelay : kHeldRepeatInterval;
  return quiet_[Index(kind_)] ? kUntilInput : Millis{0};
}

}  // namespace console
