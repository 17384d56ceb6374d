#include "console/input_decoder.h"

#include <array>
#include <charconv>
#include <utility>

#include "dos/codepage437.h"

namespace console {
namespace {

constexpr unsigned char kEsc = 0x1B;
constexpr std::size_t kMaxParams = 32;  // longer sequences are still swallowed, not stored

constexpr std::int16_t kBackspace = 8;

// PC scan codes of the keys that send no character.
enum Scan : int {
  kNul = 3, kShiftTab = 15, kF1 = 59, kF2, kF3, kF4, kF5, kF6, kF7, kF8, kF9, kF10,
  kHome = 71, kUp = 72, kPageUp = 73, kLeft = 75, kRight = 77, kEnd = 79, kDown = 80,
  kPageDown = 81, kInsert = 82, kDelete = 83, kF11 = 133, kF12 = 134,
};

// Alt+letter: the scan code of the letter's key, A to Z.
constexpr std::array<int, 26> kLetterScan = {30, 48, 46, 32, 18, 33, 34, 35, 23, 36, 37, 38, 50,
                                             49, 24, 25, 16, 19, 31, 20, 22, 47, 17, 45, 21, 44};

// CSI n ~
constexpr std::array<std::pair<int, int>, 20> kTildeKeys = {{
    {1, kHome}, {2, kInsert}, {3, kDelete}, {4, kEnd}, {5, kPageUp}, {6, kPageDown},
    {7, kHome}, {8, kEnd}, {11, kF1}, {12, kF2}, {13, kF3}, {14, kF4}, {15, kF5},
    {17, kF6}, {18, kF7}, {19, kF8}, {20, kF9}, {21, kF10}, {23, kF11}, {24, kF12},
}};

// The final byte of CSI and SS3 cursor and function keys.
int FinalKeyScan(unsigned char final_byte) {
  switch (final_byte) {
    case 'A': return kUp;
    case 'B': return kDown;
    case 'C': return kRight;
    case 'D': return kLeft;
    case 'H': return kHome;
    case 'F': return kEnd;
    case 'P': return kF1;
    case 'Q': return kF2;
    case 'R': return kF3;
    case 'S': return kF4;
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

int FirstNumber(const std::string& params) {
  int value = 0;
  std::from_chars(params.data(), params.data() + params.size(), value);
  return value;
}

}  // namespace

void InputDecoder::Add(unsigned char byte, Millis now) {
  Timeout(now);
  last_byte_ = now;
  switch (state_) {
    case State::Ground: Ground(byte); break;
    case State::Escape: Escape(byte); break;
    case State::Utf8: Utf8(byte); break;
    default: Sequence(byte); break;
  }
}

void InputDecoder::Timeout(Millis now) {
  if (state_ == State::Ground || now - last_byte_ < kEscapeTimeout) return;
  const State unfinished = std::exchange(state_, State::Ground);
  if (unfinished == State::Escape) sink_.Key(kEsc);
  if (unfinished == State::Ss3 && params_.empty()) Scan(kLetterScan['O' - 'A']);
}

std::optional<Millis> InputDecoder::Deadline() const {
  if (state_ == State::Ground) return std::nullopt;
  return last_byte_ + kEscapeTimeout;
}

void InputDecoder::Scan(int scan_code) { sink_.Key(static_cast<std::int16_t>(1000 + scan_code)); }

void InputDecoder::Ground(unsigned char byte) {
  discard_character_ = false;
  if (byte == kEsc) {
    state_ = State::Escape;
  } else if (byte == 0x7F || byte == 0x08) {
    sink_.Key(kBackspace);
  } else if (byte == 0) {
    Scan(kNul);
  } else if (byte < 0x80) {
    sink_.Key(byte);
  } else {
    bytes_left_ = byte >= 0xF0 ? 3 : byte >= 0xE0 ? 2 : 1;
    if (byte < 0xC2 || byte > 0xF4) return;  // not the start of a UTF-8 character
    code_point_ = byte & (0x3F >> bytes_left_);
    state_ = State::Utf8;
  }
}

void InputDecoder::Utf8(unsigned char byte) {
  if ((byte & 0xC0) != 0x80) {
    state_ = State::Ground;
    Ground(byte);
    return;
  }
  code_point_ = (code_point_ << 6) | (byte & 0x3F);
  if (--bytes_left_ > 0) return;
  state_ = State::Ground;
  if (std::exchange(discard_character_, false)) return;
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
    sink_.Key(kEsc);  // the second ESC waits for its own timeout
  } else if (IsLetter(byte)) {
    state_ = State::Ground;
    Scan(kLetterScan[(byte | 0x20) - 'a']);
  } else if (byte < 0x20 || byte == 0x7F) {
    state_ = State::Ground;
    sink_.Key(kEsc);
    Ground(byte);
  } else {
    // Alt with a key we have no code for: swallowed, a UTF-8 character whole.
    state_ = State::Ground;
    if (byte >= 0x80) {
      Ground(byte);
      discard_character_ = state_ == State::Utf8;
    }
  }
}

void InputDecoder::Sequence(unsigned char byte) {
  if (state_ == State::LinuxFunction) {
    state_ = State::Ground;
    if (byte >= 'A' && byte <= 'E') Scan(kF1 + (byte - 'A'));
    return;
  }
  if (state_ == State::X10Mouse) {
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
  if (!KeyParameters(params_)) return;
  if (final_byte == '~') {
    const int number = FirstNumber(params_);
    for (const auto& [code, scan] : kTildeKeys) {
      if (code == number) Scan(scan);
    }
  } else if (final_byte == 'Z') {
    Scan(kShiftTab);
  } else if (const int scan = FinalKeyScan(final_byte)) {
    Scan(scan);
  }
}

void InputDecoder::FinishSs3(unsigned char final_byte) {
  if (!KeyParameters(params_)) return;
  if (const int scan = FinalKeyScan(final_byte)) {
    Scan(scan);
  } else if (final_byte == 'M') {
    sink_.Key('\r');  // keypad Enter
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
