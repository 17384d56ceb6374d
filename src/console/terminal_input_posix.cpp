/*
 * Turns bytes from standard input into key and mouse events on the shared input queue. Decode
 * reads a buffer at a time and feeds the decoder byte by byte, stopping once a key waits; the rest
 * stays buffered for the next call. Key and Mouse set arrived_, which Decode and TimeOut clear
 * first and return last.
 */
#include "console/terminal_input_posix.h"

#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>

#include "console/input_queue.h"
#include "console/terminal_modes_posix.h"

namespace console {
namespace {

constexpr int kInput = STDIN_FILENO;

Millis Now() {
  return std::chrono::duration_cast<Millis>(std::chrono::steady_clock::now().time_since_epoch());
}

}  // namespace

// Bytes count as arriving when they were read, however late they are decoded: bytes of one
// read never time out against each other.
bool TerminalInput::Decode() {
  arrived_ = false;
  while (!Input().KeyWaiting()) {
    if (next_byte_ == bytes_read_) {
      const ssize_t count = read(kInput, buffer_.data(), buffer_.size());
      if (count <= 0) break;
      next_byte_ = 0;
      bytes_read_ = static_cast<std::size_t>(count);
      read_at_ = Now();
    }
    while (!Input().KeyWaiting() && next_byte_ < bytes_read_) {
      decoder_.Add(buffer_[next_byte_++], read_at_);
    }
  }
  Expire();
  return arrived_;
}

bool TerminalInput::TimeOut() {
  arrived_ = false;
  Expire();
  return arrived_;
}

void TerminalInput::Expire() {
  // Buffered bytes may still complete a sequence, so nothing times out before they are used up.
  if (next_byte_ == bytes_read_) decoder_.Timeout(Now());
}

bool TerminalInput::Wait(Millis wait) {
  if (const auto deadline = decoder_.Deadline()) {
    wait = std::clamp(*deadline - Now(), Millis{0}, wait);
  }
  pollfd fds[2] = {{kInput, POLLIN, 0}, {ResizeFd(), POLLIN, 0}};
  // An interrupted poll gives -1 and so counts as true, as input does.
  return poll(fds, ResizeFd() >= 0 ? 2 : 1, static_cast<int>(wait.count())) != 0;
}

void TerminalInput::Key(std::int16_t key_code) {
  arrived_ = true;
  Input().Key(key_code);
}

void TerminalInput::Mouse(const MouseReport& report) {
  arrived_ = true;
  Input().Mouse(report);
}

}  // namespace console
