/*
 * Queues mouse reports in a ring and lets each status call apply them from the front, in order,
 * until one has to wait.
 */
#include "console/mouse_buttons.h"

namespace console {

// Merging comes before the capacity check, so a full queue that ends in motion still takes the
// newest position.
void MouseButtons::Add(const MouseReport& report) {
  if (count_ > 0 && report.kind == MouseReport::Kind::Motion) {
    MouseReport& last = queue_[(first_ + count_ - 1) % kCapacity];
    if (last.kind == MouseReport::Kind::Motion) {
      last = report;
      return;
    }
  }
  if (count_ == kCapacity) return;
  queue_[(first_ + count_) % kCapacity] = report;
  ++count_;
}

bool MouseButtons::Apply(const MouseReport& report) {
  bool* down = nullptr;
  bool* unseen = nullptr;
  if (report.button == MouseButton::Left) {
    down = &state_.left;
    unseen = &left_unseen_;
  } else if (report.button == MouseButton::Right) {
    down = &state_.right;
    unseen = &right_unseen_;
  }
  const bool changes_button = down && report.kind != MouseReport::Kind::Motion;
  // Refused before the position is touched, so the pointer does not run ahead of the button
  // change.
  if (changes_button && *unseen) return false;
  state_.row = report.row;
  state_.column = report.column;
  if (!changes_button) return true;
  *down = report.kind == MouseReport::Kind::Press;
  *unseen = true;
  return true;
}

// Press, release and press of one button, queued together, take three calls: down, up, down.
// Reports behind a waiting one wait too, even motion.
MouseState MouseButtons::Take() {
  while (count_ > 0 && Apply(queue_[first_])) {
    first_ = (first_ + 1) % kCapacity;
    --count_;
  }
  left_unseen_ = false;
  right_unseen_ = false;
  return state_;
}

void MouseButtons::MoveTo(int row, int column) {
  state_.row = row;
  state_.column = column;
}

void MouseButtons::Clear() { *this = MouseButtons{}; }

}  // namespace console
