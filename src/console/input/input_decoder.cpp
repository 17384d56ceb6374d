#include "console/input/input_decoder.h"

#include <array>
#include <charconv>
#include <utility>

#include "console/key_codes.h"
#include "dos/codepage437.h"

namespace console {
namespace {

constexpr unsigned char kEsc = 0x1B;
constexpr unsigned char kBell = 0x07;

constexpr std::size_t kMaxParams = 32;  // longer sequences are still swallowed, not stored

// What follows an ESC. '[' and 'O' begin a key or mouse sequence; ']' (OSC), '_' (APC) and
// '^' (PM) begin a terminal's string, a reply or a report that is no key: it is swallowed up to
// BEL or ESC. An ESC \ ends it, any other ESC begins what follows; that ESC is awaited as the
// rest of a sequence is, and alone it is the ESC key. 'P' (DCS) and 'X' (SOS) begin strings
// too, but a typed Alt+P or Alt+X sends the same two bytes and must act at once: they are
// Alt+P and Alt+X, and the programs send no query whose reply is a DCS string.
bool BeginsString(unsigned char byte) { return byte == ']' || byte == '_' || byte == '^'; }

// A key that sends no character, alone and with Shift, Ctrl or Alt; 0 where the PC has no code.
struct KeyCodes {
  std::int16_t plain, shift, ctrl, alt;
};

// Cursor and editing keys: with Shift they give their plain code, as on the PC.
constexpr KeyCodes Editing(std::int16_t plain, std::int16_t ctrl, std::int16_t alt) {
  return {plain, plain, ctrl, alt};
}

constexpr KeyCodes kUp = Editing(key::kUp, key::kCtrlUp, key::kAltUp);
constexpr KeyCodes kDown = Editing(key::kDown, key::kCtrlDown, key::kAltDown);
constexpr KeyCodes kRight = Editing(key::kRight, key::kCtrlRight, key::kAltRight);
constexpr KeyCodes kLeft = Editing(key::kLeft, key::kCtrlLeft, key::kAltLeft);
constexpr KeyCodes kHome = Editing(key::kHome, key::kCtrlHome, key::kAltHome);
constexpr KeyCodes kEnd = Editing(key::kEnd, key::kCtrlEnd, key::kAltEnd);
constexpr KeyCodes kInsert = Editing(key::kInsert, key::kCtrlInsert, key::kAltInsert);
constexpr KeyCodes kDelete = Editing(key::kDelete, key::kCtrlDelete, key::kAltDelete);
constexpr KeyCodes kPageUp = Editing(key::kPageUp, key::kCtrlPageUp, key::kAltPageUp);
constexpr KeyCodes kPageDown = Editing(key::kPageDown, key::kCtrlPageDown, key::kAltPageDown);
constexpr KeyCodes kTab{key::kTab, key::kShiftTab, key::kCtrlTab, 0};

constexpr std::array<KeyCodes, 12> kFunctionKeys = {{
    {key::kF1, key::kShiftF1, key::kCtrlF1, key::kAltF1},
    {key::kF2, key::kShiftF2, key::kCtrlF2, key::kAltF2},
    {key::kF3, key::kShiftF3, key::kCtrlF3, key::kAltF3},
    {key::kF4, key::kShiftF4, key::kCtrlF4, key::kAltF4},
    {key::kF5, key::kShiftF5, key::kCtrlF5, key::kAltF5},
    {key::kF6, key::kShiftF6, key::kCtrlF6, key::kAltF6},
    {key::kF7, key::kShiftF7, key::kCtrlF7, key::kAltF7},
    {key::kF8, key::kShiftF8, key::kCtrlF8, key::kAltF8},
    {key::kF9, key::kShiftF9, key::kCtrlF9, key::kAltF9},
    {key::kF10, key::kShiftF10, key::kCtrlF10, key::kAltF10},
    {key::kF11, key::kShiftF11, key::kCtrlF11, key::kAltF11},
    {key::kF12, key::kShiftF12, key::kCtrlF12, key::kAltF12},
}};

// CSI n ~
constexpr std::array<std::pair<int, KeyCodes>, 20> kTildeKeys = {{
    {1, kHome},
    {2, kInsert},
    {3, kDelete},
    {4, kEnd},
    {5, kPageUp},
    {6, kPageDown},
    {7, kHome},
    {8, kEnd},
    {11, kFunctionKeys[0]},
    {12, kFunctionKeys[1]},
    {13, kFunctionKeys[2]},
    {14, kFunctionKeys[3]},
    {15, kFunctionKeys[4]},
    {17, kFunctionKeys[5]},
    {18, kFunctionKeys[6]},
    {19, kFunctionKeys[7]},
    {20, kFunctionKeys[8]},
    {21, kFunctionKeys[9]},
    {23, kFunctionKeys[10]},
    {24, kFunctionKeys[11]},
}};

// The final byte of CSI and SS3 cursor and function keys.
const KeyCodes* FinalKey(unsigned char final_byte) {
  switch (final_byte) {
    case 'A': return &kUp;
    case 'B': return &kDown;
    case 'C': return &kRight;
    case 'D': return &kLeft;
    case 'H': return &kHome;
    case 'F': return &kEnd;
    case 'P': return &kFunctionKeys[0];
    case 'Q': return &kFunctionKeys[1];
    case 'R': return &kFunctionKeys[2];
    case 'S': return &kFunctionKeys[3];
    default: return nullptr;
  }
}

// The terminal's modifier parameter is 1 + Shift 1 + Alt 2 + Ctrl 4 + Meta 8. The PC's
// keyboard looks at Alt first, then Ctrl, then Shift; Meta counts as Alt.
std::int16_t WithModifier(const KeyCodes& codes, int parameter) {
  const int modifiers = parameter > 1 ? parameter - 1 : 0;
  if (modifiers & (2 | 8)) return codes.alt;
  if (modifiers & 4) return codes.ctrl;
  if (modifiers & 1) return codes.shift;
  return codes.plain;
}

bool IsLetter(unsigned char byte) {
  return (byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z');
}

bool IsDigit(unsigned char byte) { return byte >= '0' && byte <= '9'; }

// The numbers of a key sequence's parameters, "1;5" as {1, 5}; an empty one is 0. None when
// the parameters are anything but digits and ';', or more than three numbers.
struct KeyParameters {
  std::array<int, 3> numbers{};
  int count = 0;
};

std::optional<KeyParameters> ParseKeyParameters(const std::string& params) {
  KeyParameters parsed;
  if (params.find_first_not_of("0123456789;") != std::string::npos) return std::nullopt;
  if (params.empty()) return parsed;
  const char* at = params.data();
  const char* const end = at + params.size();
  for (;;) {
    if (parsed.count == 3) return std::nullopt;
    int& number = parsed.numbers[static_cast<std::size_t>(parsed.count++)];
    const auto [next, error] = std::from_chars(at, end, number);
    if (error == std::errc::result_out_of_range) return std::nullopt;
    if (next == end) return parsed;
    if (*next != ';') return std::nullopt;
    at = next + 1;
  }
}

}  // namespace

void InputDecoder::Add(unsigned char byte, Millis now) {
  Timeout(now);
  last_byte_ = now;
  switch (state_) {
    case State::Ground: Ground(byte); break;
    case State::Escape: Escape(byte); break;
    case State::Utf8: Utf8(byte); break;
    case State::String: String(byte); break;
    case State::StringEnd:
      state_ = State::Escape;
      Escape(byte);
      break;
    default: Sequence(byte); break;
  }
}

void InputDecoder::Timeout(Millis now) {
  const auto deadline = Deadline();
  if (!deadline || now < *deadline) return;
  const State unfinished = std::exchange(state_, State::Ground);
  if (unfinished == State::Escape || unfinished == State::StringEnd) sink_.Key(key::kEscape);
  if (unfinished == State::Ss3 && params_.empty()) sink_.Key(key::AltLetter('O'));
}

std::optional<Millis> InputDecoder::Deadline() const {
  switch (state_) {
    case State::Ground: return std::nullopt;
    case State::Escape: return last_byte_ + kEscapeTimeout;
    case State::String: return string_began_ + kSequenceTimeout;
    default: return last_byte_ + kSequenceTimeout;
  }
}

void InputDecoder::Ground(unsigned char byte) {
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
    utf8_ = {};  // a character cut short by the timeout is over
    // A byte that starts no character is dropped.
    if (utf8_.Take(byte) == dos::Utf8Reader::Step::More) state_ = State::Utf8;
  }
}

void InputDecoder::Utf8(unsigned char byte) {
  switch (utf8_.Take(byte)) {
    case dos::Utf8Reader::Step::More: return;
    case dos::Utf8Reader::Step::Invalid:
      // Taken afresh: it may start the next key, and a stray continuation byte is dropped.
      state_ = State::Ground;
      Ground(byte);
      return;
    case dos::Utf8Reader::Step::Character: break;
  }
  state_ = State::Ground;
  if (std::exchange(discard_character_, false)) return;
  const char32_t code_point = utf8_.code_point();
  const auto cp437 = dos::Cp437FromUnicode(code_point);
  // A glyph of the control range typed as a character would pose as a control key.
  if (code_point >= 0x80 && cp437 && *cp437 >= 0x20) sink_.Key(*cp437);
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
  } else if (BeginsString(byte)) {
    state_ = State::String;
    string_began_ = last_byte_;
  } else if (IsLetter(byte)) {
    state_ = State::Ground;
    sink_.Key(key::AltLetter(static_cast<char>(byte)));
  } else if (IsDigit(byte)) {
    state_ = State::Ground;
    sink_.Key(key::AltDigit(static_cast<char>(byte)));
  } else if (byte < 0x20 || byte == 0x7F) {
    state_ = State::Ground;
    sink_.Key(key::kEscape);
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

void InputDecoder::String(unsigned char byte) {
  if (byte == kBell) state_ = State::Ground;
  if (byte == kEsc) state_ = State::StringEnd;
}

void InputDecoder::Sequence(unsigned char byte) {
  if (state_ == State::LinuxFunction) {
    state_ = State::Ground;
    if (byte >= 'A' && byte <= 'E') sink_.Key(static_cast<std::int16_t>(key::kF1 + (byte - 'A')));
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
  const auto parameters = ParseKeyParameters(params_);
  if (!parameters) return;
  const auto& [numbers, count] = *parameters;
  // The first is the form of other keys with modifiers.
  if ((final_byte == '~' && count == 3 && numbers[0] == 27 && numbers[2] == key::kTab) ||
      (final_byte == 'u' && count == 2 && numbers[0] == key::kTab)) {
    Key(WithModifier(kTab, numbers[1]));
  } else if (final_byte == '~' && count >= 1) {
    for (const auto& [number, codes] : kTildeKeys) {
      if (number == numbers[0]) Key(WithModifier(codes, numbers[1]));
    }
  } else if (final_byte == 'Z') {
    Key(key::kShiftTab);
  } else if (const KeyCodes* codes = FinalKey(final_byte)) {
    Key(WithModifier(*codes, numbers[1]));
  }
}

// SS3 keys carry their modifier as the only number, if any: ESC O 5 D is Ctrl+Left.
void InputDecoder::FinishSs3(unsigned char final_byte) {
  const auto parameters = ParseKeyParameters(params_);
  if (!parameters) return;
  const int modifier = parameters->count > 0
                           ? parameters->numbers[static_cast<std::size_t>(parameters->count - 1)]
                           : 0;
  if (const KeyCodes* codes = FinalKey(final_byte)) {
    Key(WithModifier(*codes, modifier));
  } else if (final_byte == 'M') {
    sink_.Key(key::kEnter);  // keypad Enter
  } else if (final_byte >= 'j' && final_byte <= 'y') {
    sink_.Key(static_cast<std::int16_t>('*' + (final_byte - 'j')));  // keypad * + , - . / 0-9
  }
}

// A key code, or nothing for a combination the PC has no code for.
void InputDecoder::Key(std::int16_t key_code) {
  if (key_code != 0) sink_.Key(key_code);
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
  if (column < 1 || row < 1 || (code & 128)) return;  // 128: the extra buttons 8 to 11
  MouseReport report;
  report.row = row;  // outside the 80 x 25 screen too: a release there still ends its press
  report.column = column;
  const int button = code & 3;
  if (code & 64) {
    // Wheel notches come as presses of buttons 4 and 5; 6 and 7 turn sideways.
    if (final_byte == 'm' || (code & 32) || button > 1) return;
    report.kind = button == 0 ? MouseReport::Kind::WheelUp : MouseReport::Kind::WheelDown;
    sink_.Mouse(report);
    return;
  }
  report.button = button == 0   ? MouseButton::Left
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
