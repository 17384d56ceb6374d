#include "terminal/terminal_input_posix.h"

#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "console/console_state.h"
#include "console/input/poll_pacing.h"
#include "terminal/clock.h"
#include "terminal/terminal_signals_posix.h"

namespace console {
namespace {

constexpr int kInput = STDIN_FILENO;

}  // namespace

// Bytes count as arriving when they were read, however late they are decoded: bytes of one
// read never time out against each other.
bool TerminalInput::Decode(bool may_read) {
  arrived_ = false;
  while (!Input().KeyWaiting()) {
    if (next_byte_ == bytes_read_) {
      if (!may_read || !Read()) break;
      may_read = bytes_read_ == buffer_.size();  // a short read took all there was
    }
    while (!Input().KeyWaiting() && next_byte_ < bytes_read_) {
      decoder_.Add(buffer_[next_byte_++], read_at_);
    }
  }
  Expire();
  return arrived_;
}

void TerminalInput::DecodeAll() {
  for (bool may_read = true;;) {
    while (next_byte_ < bytes_read_) decoder_.Add(buffer_[next_byte_++], read_at_);
    if (!may_read || !Read()) break;
    may_read = bytes_read_ == buffer_.size();
  }
  Expire();
}

void TerminalInput::DropKeysTypedSoFar() {
  drop_until_ = Millis::max();
  DecodeAll();
  drop_until_ = read_at_;
}

// Only when every byte read is decoded: true when more came.
bool TerminalInput::Read() {
  const ssize_t count = read(kInput, buffer_.data(), buffer_.size());
  if (count < 0 && errno != EAGAIN && errno != EINTR) EndAsHangUp();
  if (count <= 0) return false;
  next_byte_ = 0;
  bytes_read_ = static_cast<std::size_t>(count);
  read_at_ = Now();
  Buttons().InputRead();
  return true;
}

bool TerminalInput::TimeOut() {
  arrived_ = false;
  Expire();
  return arrived_;
}

// Only an unfinished sequence can time out: the clock is not read at every poll for nothing.
void TerminalInput::Expire() {
  if (next_byte_ == bytes_read_ && decoder_.Deadline()) decoder_.Timeout(Now());
}

bool TerminalInput::Wait(Millis wait) {
  if (const auto deadline = decoder_.Deadline()) {
    wait = std::clamp(*deadline - Now(), Millis{0}, wait);
  }
  const int timeout = wait == kUntilInput ? -1 : static_cast<int>(wait.count());
  pollfd input{kInput, POLLIN, 0};
  const int ready = PollUnlessRedraw(input, timeout);
  // A terminal that has gone reads as the end of input for ever.
  if (ready > 0 && (input.revents & (POLLHUP | POLLERR | POLLNVAL)) != 0) EndAsHangUp();
  return ready != 0;
}

void TerminalInput::Key(std::int16_t key_code) {
  if (read_at_ <= drop_until_) return;
  arrived_ = true;
  Input().Key(key_code);
}

void TerminalInput::Mouse(const MouseReport& report) {
  arrived_ = true;
  Input().Mouse(report);
}

}  // namespace console
