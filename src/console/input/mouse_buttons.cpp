/*
 * Turns mouse reports into the state one status call sees, and wheel notches into cursor keys. Add
 * drops presses that arrive while the program reads the keyboard alone, sums notches into a signed
 * step count and queues the rest in a ring buffer, which Take applies to state_ as far as button
 * changes allow. The polls must be told in the order the program makes them, since their count
 * decides whether a press counts.
 */
#include "console/input/mouse_buttons.h"

#include <algorithm>

#include "console/key_codes.h"
#include "console/screen.h"

namespace console {
namespace {

constexpr int kStepsPerNotch = 3;
constexpr int kMostWheelSteps = 5 * kStepsPerNotch;  // a quick spin stops soon after the wheel

using Kind = MouseReport::Kind;

bool OnScreen(const MouseReport& report) {
  return report.row <= kRows && report.column <= kColumns;
}

bool IsWheel(const MouseReport& report) {
  return report.kind == Kind::WheelUp || report.kind == Kind::WheelDown;
}

}  // namespace

void MouseButtons::Add(const MouseReport& report) {
  if (!screen_shown_ || Drops(report)) return;
  if (IsWheel(report)) {
    if (ArrivedForNoOne() || !OnScreen(report)) return;
    const int steps = report.kind == Kind::WheelUp ? -kStepsPerNotch : kStepsPerNotch;
    // Six quick notches down leave 15 steps, not 18; one notch up from 2 waiting steps leaves -1.
    wheel_steps_ = std::clamp(wheel_steps_ + steps, -kMostWheelSteps, kMostWheelSteps);
    return;
  }
  Queue(report);
}

bool MouseButtons::Drops(const MouseReport& report) {
  bool* dropped = report.button == MouseButton::Left    ? &left_dropped_
                  : report.button == MouseButton::Right ? &right_dropped_
                                                        : nullptr;
  if (!dropped) return false;
  if (report.kind == Kind::Press && ArrivedForNoOne()) {
    *dropped = true;
    return true;
  }
  // The flag outlasts the polls in between, so the release goes too even when a status has come
  // since the press.
  if (report.kind == Kind::Release && *dropped) {
    *dropped = false;
    return true;
  }
  return false;
}

void MouseButtons::Queue(const MouseReport& report) {
  // Only neighbouring motions merge, so none moves past a press or release; a full queue can still
  // take the latest position this way.
  if (count_ > 0 && report.kind == Kind::Motion) {
    MouseReport& last = queue_[(first_ + count_ - 1) % kCapacity];
    if (last.kind == Kind::Motion) {
      last = report;
      return;
    }
  }
  if (count_ == kCapacity) return;
  queue_[(first_ + count_) % kCapacity] = report;
  ++count_;
}

void MouseButtons::KeyboardPolled() {
  if (ReadsKeyboardAlone()) return;
  if (++key_polls_ > 1) DropUnseen();
}

void MouseButtons::StatusPolled() {
  key_polls_ = 0;
  drew_ = false;
}

// The queue is filtered in place: what a dropped press leaves is its motion.
void MouseButtons::DropUnseen() {
  wheel_steps_ = 0;
  const std::size_t waiting = count_;
  const std::size_t from = first_;
  count_ = 0;
  // Each report read puts back at most one, so writing never overtakes reading.
  for (std::size_t i = 0; i < waiting; ++i) {
    const MouseReport report = queue_[(from + i) % kCapacity];
    if (!Drops(report)) Queue(report);
  }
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
  const bool changes_button = down && report.kind != Kind::Motion;
  // Returns before the position changes: Take stops here and the report stays first in the queue.
  if (changes_button && *unseen) return false;
  state_.row = report.row;
  state_.column = report.column;
  if (!changes_button) return true;
  *down = report.kind == Kind::Press;
  *unseen = true;
  return true;
}

MouseState MouseButtons::Take() {
  // A press and release read together take two calls: the first stops at the release, the second
  // applies it.
  while (count_ > 0 && Apply(queue_[first_])) {
    first_ = (first_ + 1) % kCapacity;
    --count_;
  }
  left_unseen_ = false;
  right_unseen_ = false;
  return state_;
}

std::int16_t MouseButtons::TakeWheelKey() {
  if (key_polls_ != 1 || drew_ || wheel_steps_ == 0) return 0;
  const bool up = wheel_steps_ < 0;
  wheel_steps_ += up ? 1 : -1;
  return up ? key::kUp : key::kDown;
}

void MouseButtons::ShowScreen(bool shown) {
  if (shown == screen_shown_) return;
  screen_shown_ = shown;
  if (shown) return;
  count_ = 0;
  wheel_steps_ = 0;
  state_.left = state_.right = false;
  left_dropped_ = right_dropped_ = false;
}

void MouseButtons::MoveTo(int row, int column) {
  state_.row = row;
  state_.column = column;
}

void MouseButtons::Clear() { *this = MouseButtons{}; }

}  // namespace console
