#pragma once
// Terminal input bytes to BIOS-style key codes and mouse reports. Pure: the time comes from
// the caller, so a lone ESC is decided by the clock the caller passes, not by sleeping.
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>

#include "console/input/mouse_buttons.h"
#include "dos/utf8_reader.h"

namespace console {

using Millis = std::chrono::milliseconds;

// How long an ESC waits for the rest of a sequence before it counts as the ESC key.
constexpr Millis kEscapeTimeout{50};
// Once a sequence has begun (ESC [, ESC O, a terminal's string), how long its rest is awaited,
// after its last byte or, for a string, after its start: a slow link splits sequences, but a
// string that never ends must not swallow the keys after it for long.
constexpr Millis kSequenceTimeout{500};

class InputSink {
 public:
  virtual void Key(std::int16_t key_code) = 0;
  virtual void Mouse(const MouseReport& report) = 0;

 protected:
  ~InputSink() = default;
};

class InputDecoder {
 public:
  explicit InputDecoder(InputSink& sink) : sink_(sink) {}

  // One byte as it arrives at time `now` (any monotonic clock).
  void Add(unsigned char byte, Millis now);
  // Time passes with no byte: a sequence left unfinished past its timeout ends.
  void Timeout(Millis now);
  // When Timeout next has something to do; none while nothing is unfinished.
  std::optional<Millis> Deadline() const;

 private:
  enum class State { Ground, Escape, Csi, Ss3, LinuxFunction, X10Mouse, Utf8, String, StringEnd };

  void Ground(unsigned char byte);
  void Escape(unsigned char byte);
  void Sequence(unsigned char byte);
  void Utf8(unsigned char byte);
  void String(unsigned char byte);
  void FinishCsi(unsigned char final_byte);
  void FinishSs3(unsigned char final_byte);
  void FinishMouse(unsigned char final_byte);
  void Key(std::int16_t key_code);

  InputSink& sink_;
  State state_ = State::Ground;
  Millis last_byte_{0};
  Millis string_began_{0};
  std::string params_;  // parameter and intermediate bytes of a CSI or SS3 sequence
  bool params_overflow_ = false;
  int bytes_left_ = 0;  // X10 mouse bytes
  dos::Utf8Reader utf8_;
  bool discard_character_ = false;  // ESC before a UTF-8 character: an unknown Alt key
};

}  // namespace console
