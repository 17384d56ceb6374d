/*
 * Turns a terminal's bytes into key codes and mouse reports, one byte at a time, and hands them to
 * `sink_`. Add first lets Timeout close a sequence that has gone stale, then passes the byte to
 * the handler of the current state: Escape opens a sequence, Sequence collects its parameters, and
 * the Finish methods translate it. A lone ESC looks like the start of a sequence, so when no byte
 * follows, the caller must run Timeout once Deadline is reached for the key to be delivered.
 */
#include "console/input_decoder.h"

#include <array>
#include <charconv>
#include <utility>

#include "console/key_codes.h"
#include "dos/codepage437.h"

namespace console {
namespace {

constexpr unsigned char kEsc = 0x1B;
constexpr std::size_t kMaxParams = 32;  // longer sequences are still swallowed, not stored

// CSI n ~
constexpr std::array<std::pair<int, std::int16_t>, 20> kTildeKeys = {{
    {1, key::kHome}, {2, key::kInsert}, {3, key::kDelete}, {4, key::kEnd}, {5, key::kPageUp},
    {6, key::kPageDown}, {7, key::kHome}, {8, key::kEnd}, {11, key::kF1}, {12, key::kF2},
    {13, key::kF3}, {14, key::kF4}, {15, key::kF5}, {17, key::kF6}, {18, key::kF7},
    {19, key::kF8}, {20, key::kF9}, {21, key::kF10}, {23, key::kF11}, {24, key::kF12},
}};

// The final byte of CSI and SS3 cursor and function keys.
std::int16_t FinalKey(unsigned char final_byte) {
  switch (final_byte) {
    case 'A': return key::kUp;
    case 'B': return key::kDown;
    case 'C': return key::kRight;
    case 'D': return key::kLeft;
    case 'H': return key::kHome;
    case 'F': return key::kEnd;
    case 'P': return key::kF1;
    case 'Q': return key::kF2;
    case 'R': return key::kF3;
    case 'S': return key::kF4;
    default: return 0;
  }
}

bool IsLetter(unsigned char byte) {
  return (byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z');
}

// Parameters of a key sequence: digits and ';' only (modifiers are read past, not used).
bool KeyParameters(const std::string& params) {
  return params.find_first_not_of("0123456789;") == std::string::npos;
}

// Reads up to the first ';', so "3;5" gives 3. Empty parameters give 0, which is no code in
// kTildeKeys.
int FirstNumber(const std::string& params) {
  int value = 0;
  std::from_chars(params.data(), params.data() + params.size(), value);
  return value;
}

}  // namespace

void InputDecoder::Add(unsigned char byte, Millis now) {
  Timeout(now);
  // Set after Timeout, which measures the gap from the byte before this one.
  last_byte_ = now;
  switch (state_) {
    case State::Ground: Ground(byte); break;
    case State::Escape: Escape(byte); break;
    case State::Utf8: Utf8(byte); break;
    default: Sequence(byte); break;
  }
}

// Only ESC alone and ESC O alone stand for keys here (Escape and Alt+O); the other unfinished
// states are dropped without a key.
void InputDecoder::Timeout(Millis now) {
  if (state_ == State::Ground || now - last_byte_ < kEscapeTimeout) return;
  const State unfinished = std::exchange(state_, State::Ground);
  if (unfinished == State::Escape) sink_.Key(key::kEscape);
  if (unfinished == State::Ss3 && params_.empty()) sink_.Key(key::AltLetter('O'));
}

std::optional<Millis> InputDecoder::Deadline() const {
  if (state_ == State::Ground) return std::nullopt;
  return last_byte_ + kEscapeTimeout;
}

void InputDecoder::Ground(unsigned char byte) {
  // Clears a mark left by an Alt character that was cut short, so that the next character is not
  // swallowed.
  discard_character_ = false;
  if (byte == kEsc) {
    state_ = State::Escape;
  } else if (byte == 0x7F || byte == 0x08) {
    sink_.Key(key::kBackspace);
  } else if (byte == 0) {
    sink_.Key(key::kNul);
  } else if (byte < 0x80) {
    sink_.Key(byte);
  } else {
    bytes_left_ = byte >= 0xF0 ? 3 : byte >= 0xE0 ? 2 : 1;
    if (byte < 0xC2 || byte > 0xF4) return;  // not the start of a UTF-8 character
    // The mask keeps the lead byte's payload. For C3 A9, bytes_left_ is 1, C3 & 1F gives 3, and
    // Utf8 then makes (3 << 6) | 29 = E9, all in hex.
    code_point_ = byte & (0x3F >> bytes_left_);
    state_ = State::Utf8;
  }
}

void InputDecoder::Utf8(unsigned char byte) {
  // Not a continuation byte: the unfinished character is dropped and this byte starts afresh, so
  // an ESC here still opens a sequence.
  if ((byte & 0xC0) != 0x80) {
    state_ = State::Ground;
    Ground(byte);
    return;
  }
  code_point_ = (code_point_ << 6) | (byte & 0x3F);
  if (--bytes_left_ > 0) return;
  state_ = State::Ground;
  if (std::exchange(discard_character_, false)) return;
  // Three- and four-byte forms can spell a code below 0x80 (E0 80 9B gives 1B); the test against
  // 0x80 drops those.
  const auto cp437 = dos::Cp437FromUnicode(code_point_);
  // A glyph of the control range typed as a character would pose as a control key.
  if (code_point_ >= 0x80 && cp437 && *cp437 >= 0x20) sink_.Key(*cp437);
}

void InputDecoder::Escape(unsigned char byte) {
  params_.clear();
  params_overflow_ = false;
  if (byte == '[') {
    state_ = State::Csi;
  } else if (byte == 'O') {
    state_ = State::Ss3;
  } else if (byte == kEsc) {
    sink_.Key(key::kEscape);  // the second ESC waits for its own timeout
  } else if (IsLetter(byte)) {
    state_ = State::Ground;
    sink_.Key(key::AltLetter(static_cast<char>(byte)));
  } else if (byte < 0x20 || byte == 0x7F) {
    // Two keys in one burst: ESC CR gives Escape, then Enter.
    state_ = State::Ground;
    sink_.Key(key::kEscape);
    Ground(byte);
  } else {
    // Alt with a key we have no code for: swallowed, a UTF-8 character whole.
    state_ = State::Ground;
    if (byte >= 0x80) {
      Ground(byte);
      // Set after Ground, which clears the mark. A byte that starts no character leaves the state
      // at Ground, with nothing to discard.
      discard_character_ = state_ == State::Utf8;
    }
  }
}

void InputDecoder::Sequence(unsigned char byte) {
  if (state_ == State::LinuxFunction) {
    state_ = State::Ground;
    if (byte >= 'A' && byte <= 'E') sink_.Key(static_cast<std::int16_t>(key::kF1 + (byte - 'A')));
    return;
  }
  if (state_ == State::X10Mouse) {
    // The three bytes are counted, not read, so that they do not turn up as typed keys.
    if (--bytes_left_ == 0) state_ = State::Ground;
    return;
  }
  if (byte >= 0x20 && byte <= 0x3F) {
    if (params_.size() < kMaxParams) {
      params_ += static_cast<char>(byte);
    } else {
      params_overflow_ = true;
    }
    return;
  }
  if (byte >= 0x40 && byte <= 0x7E) {
    // Back to Ground first, because FinishCsi may itself choose X10Mouse or LinuxFunction as the
    // next state.
    const State sequence = std::exchange(state_, State::Ground);
    if (params_overflow_) return;
    if (sequence == State::Csi) {
      FinishCsi(byte);
    } else {
      FinishSs3(byte);
    }
    return;
  }
  // A control byte or a non-ASCII byte cuts the sequence short; it counts on its own.
  state_ = State::Ground;
  Ground(byte);
}

void InputDecoder::FinishCsi(unsigned char final_byte) {
  if (!params_.empty() && params_[0] == '<') {
    FinishMouse(final_byte);
    return;
  }
  if (params_.empty() && final_byte == 'M') {
    state_ = State::X10Mouse;  // a mouse report without SGR encoding: three bytes follow
    bytes_left_ = 3;
    return;
  }
  if (params_.empty() && final_byte == '[') {
    state_ = State::LinuxFunction;
    return;
  }
  // Parameters with other characters, such as the '?' in a terminal's reply, mean no key.
  if (!KeyParameters(params_)) return;
  if (final_byte == '~') {
    const int number = FirstNumber(params_);
    for (const auto& [code, key_code] : kTildeKeys) {
      if (code == number) sink_.Key(key_code);
    }
  } else if (final_byte == 'Z') {
    sink_.Key(key::kShiftTab);
  } else if (const std::int16_t key_code = FinalKey(final_byte)) {
    sink_.Key(key_code);
  }
}

void InputDecoder::FinishSs3(unsigned char final_byte) {
  if (!KeyParameters(params_)) return;
  if (const std::int16_t key_code = FinalKey(final_byte)) {
    sink_.Key(key_code);
  } else if (final_byte == 'M') {
    sink_.Key(key::kEnter);  // keypad Enter
  } else if (final_byte >= 'j' && final_byte <= 'y') {
    sink_.Key(static_cast<std::int16_t>('*' + (final_byte - 'j')));  // keypad * + , - . / 0-9
  }
}

// SGR report: ESC [ < button ; column ; row, then M (press or motion) or m (release).
void InputDecoder::FinishMouse(unsigned char final_byte) {
  if (final_byte != 'M' && final_byte != 'm') return;
  int numbers[3] = {};
  const char* at = params_.data() + 1;
  const char* const end = params_.data() + params_.size();
  for (int i = 0; i < 3; ++i) {
    const auto [next, error] = std::from_chars(at, end, numbers[i]);
    // The first two numbers need a ';' after them and the third must end the parameters: "<0;10;5"
    // gives button code 0, column 10, row 5.
    if (error != std::errc{} || (i < 2 && (next == end || *next != ';'))) return;
    at = i < 2 ? next + 1 : next;
  }
  if (at != end) return;
  const auto [code, column, row] = numbers;
  if (column < 1 || column > 80 || row < 1 || row > 25) return;
  if (code & 64) return;  // wheel
  MouseReport report;
  report.row = row;
  report.column = column;
  // The low two bits name the button and 32 marks motion: 34 is motion with the right button, 35
  // motion with none. The modifier bits 4, 8 and 16 are ignored.
  const int button = code & 3;
  report.button = button == 0 ? MouseButton::Left
                  : button == 2 ? MouseButton::Right
                                : MouseButton::Middle;
  if (final_byte == 'm') {
    report.kind = MouseReport::Kind::Release;
  } else if ((code & 32) || button == 3) {
    report.kind = MouseReport::Kind::Motion;
  } else {
    report.kind = MouseReport::Kind::Press;
  }
  sink_.Mouse(report);
}

}  // namespace console
