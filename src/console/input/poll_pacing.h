#pragma once
// When a poll of the keyboard or the mouse may wait for input, and when it may ask the
// terminal for input at all. A poll may wait when the previous poll of its kind found nothing
// and nothing happened since: polls of the other kind that found nothing do not count, so a
// loop that polls the keyboard and the mouse between pieces of work never waits, and one with
// nothing else to do waits on every pass, until something arrives. Polls between pieces of
// work ask the terminal at most once a millisecond, so that they cost next to nothing while
// every key still stops the work at once. Between two pieces of work that take their time
// (a buffer read or written, a wait) nothing can arrive that a poll could see: such polls pass
// the terminal and the clock by. Pure: the time comes from the caller.
#include <optional>

#include "console/input/input_decoder.h"

namespace console {

enum class PollKind { Key, Mouse };

// A wait that only input (or a size change, or an ESC's deadline) ends.
constexpr Millis kUntilInput = Millis::max();

// What one poll does.
struct PollPlan {
  bool read = true;  // ask the terminal for what it sent
  Millis wait{0};    // when nothing has arrived: how long to wait for it
};

// What the program has not taken yet when a poll begins.
struct UnreadInput {
  bool key = false;           // a key waits to be read
  bool mouse_report = false;  // a mouse report waits for the status the program makes next
  bool held = false;          // a mouse button is down and no report waits to change it
};

class PollPacing {
 public:
  // A poll that would neither wait nor find more than the previous one: nothing is left
  // unread, the backend held nothing back at its last poll (`settled`), and no time has passed
  // since then, or too little for a read to be due (nor too many polls). Such a poll is done
  // as it is asked for, without Begin and End. Inline: a print asks twice for every line.
  bool PassesBy(PollKind kind, const UnreadInput& unread) {
    if (!settled_ || passed_by_ == kPassesAtMost) return false;
    if (unread.key || unread.mouse_report || quiet_[Index(kind)]) return false;
    // A held button after a redraw is paced: that poll waits.
    if (kind == PollKind::Mouse && drew_ && unread.held) return false;
    ++passed_by_;
    // As a poll that found nothing.
    if (kind == PollKind::Mouse) drew_ = false;
    quiet_[Index(kind)] = true;
    return true;
  }
  PollPlan Begin(PollKind kind, const UnreadInput& unread, Millis now);
  // The poll begun last is done: `arrived`, anything came in; `found`, it found something of
  // its kind; `settled`, the backend holds nothing back (no bytes read and not yet decoded, no
  // sequence waiting for its timeout).
  void End(bool arrived, bool found, bool settled = false);
  // Any screen change or work: the next poll of either kind is busy.
  void Activity();
  // Work that takes its time, or a wait: input may have come, a frame may be due.
  void TimePassed() { settled_ = false; }
  // Work that took its time and ended at `now`: input may have come, but no busy poll reads
  // it before a read is due, so until then such polls still pass by (a print's lines, each a
  // write, between one read of the terminal and the next).
  void TimePassed(Millis now);
  // The program hid or showed the mouse cursor, as it does around drawing.
  void Drew() { drew_ = true; }

 private:
  // Work that is not known to take its time still takes some: so many polls in a row pass by
  // at most, so that a loop of such work hears a key as well.
  static constexpr int kPassesAtMost = 64;
  static int Index(PollKind kind) { return static_cast<int>(kind); }
  Millis Wait(const UnreadInput& unread) const;

  PollKind kind_ = PollKind::Key;   // of the poll begun last
  bool paces_held_ = false;         // the poll begun last waits for a held button's repeat
  bool quiet_[2] = {false, false};  // per kind: the previous poll found nothing
  bool drew_ = false;               // since the previous mouse poll
  int held_repeats_ = 0;            // paced mouse polls in a row that saw the button still held
  bool settled_ = false;            // since the last poll that asked the backend
  int passed_by_ = 0;               // polls since then, or since the time was known, that did not
  std::optional<Millis> last_read_;
};

}  // namespace console
