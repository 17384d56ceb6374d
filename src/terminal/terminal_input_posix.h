#pragma once
// What the real terminal sends: bytes read without waiting, decoded into keys and mouse
// reports for Input(), and the wait for more.
#include <array>
#include <cstddef>

#include "console/input/input_decoder.h"

namespace console {

class TerminalInput final : private InputSink {
 public:
  // Feeds the bytes read, and (`may_read`) those waiting to be read, until a key waits in
  // Input(), so that keys keep their order with the rest. True when a key or a mouse report
  // arrived.
  bool Decode(bool may_read);
  // Everything the terminal has sent, read and decoded now, keys and reports alike: while the
  // program waits for something outside, a key counts from when it came.
  void DecodeAll();
  // Keys typed until now are dropped, also one whose bytes are still being decoded (an ESC
  // that has yet to time out); mouse reports still count.
  void DropKeysTypedSoFar();
  // Nothing read is left to decode, and no sequence waits for its timeout.
  bool Settled() const { return next_byte_ == bytes_read_ && !decoder_.Deadline(); }
  // Time passed with nothing read: an unfinished sequence may end. True when that made a key.
  bool TimeOut();
  // Sleeps until input, a redraw request or an ESC's deadline, `wait` at most (kUntilInput: no
  // limit); false when none came. The end of input or an I/O error (the terminal has gone) ends
  // the program as a hang-up does.
  bool Wait(Millis wait);

 private:
  bool Read();
  void Expire();
  void Key(std::int16_t key_code) override;
  void Mouse(const MouseReport& report) override;

  InputDecoder decoder_{*this};
  std::array<unsigned char, 256> buffer_{};
  std::size_t next_byte_ = 0;
  std::size_t bytes_read_ = 0;
  Millis read_at_{0};
  Millis drop_until_ = Millis::min();  // keys of bytes read until then are dropped
  bool arrived_ = false;
};

}  // namespace console
