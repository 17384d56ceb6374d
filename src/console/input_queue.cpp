/*
 * Keeps typed keys in a ring, oldest at `first_`, and passes mouse reports on to the button
 * tracker.
 */
#include "console/input_queue.h"

#include "console/console_state.h"

namespace console {

void InputQueue::Key(std::int16_t key_code) {
  if (count_ == keys_.size()) return;
  // With first_ 14 and count_ 3 the key goes to slot 17 % 16 = 1.
  keys_[(first_ + count_) % keys_.size()] = key_code;
  ++count_;
}

void InputQueue::Mouse(const MouseReport& report) { Buttons().Add(report); }

std::int16_t InputQueue::TakeKey() {
  if (count_ == 0) return 0;
  const std::int16_t key = keys_[first_];
  first_ = (first_ + 1) % keys_.size();
  --count_;
  return key;
}

void InputQueue::Clear() { first_ = count_ = 0; }

}  // namespace console
