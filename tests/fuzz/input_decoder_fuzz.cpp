// The terminal input decoder, fed a stream of tokens (keys as terminals send them, mouse
// reports, unknown sequences and terminal strings, lone ESCs) with the bytes of a token less than
// the timeout apart and time between tokens: each token gives exactly its key codes and mouse
// reports, an unknown sequence gives no character at all, and no token leaves a stray ESC (27), '['
// or 'O' behind. The input is read as a program of tokens, two bytes or more each.
#include <cstdint>
#include <string>
#include <vector>

#include "console/input/input_decoder.h"
#include "console/key_codes.h"
#include "fuzz_input.h"

namespace {

namespace key = console::key;
using console::Millis;

struct Sink final : console::InputSink {
  std::vector<int> keys;
  std::vector<console::MouseReport> reports;
  void Key(std::int16_t key_code) override { keys.push_back(key_code); }
  void Mouse(const console::MouseReport& report) override { reports.push_back(report); }
};

struct Known {
  const char* bytes;
  std::int16_t code;
};

const Known kKnown[] = {
    {"\x1b[A", key::kUp},
    {"\x1b[B", key::kDown},
    {"\x1b[C", key::kRight},
    {"\x1b[D", key::kLeft},
    {"\x1bOA", key::kUp},
    {"\x1bOD", key::kLeft},
    {"\x1b[H", key::kHome},
    {"\x1b[F", key::kEnd},
    {"\x1b[1~", key::kHome},
    {"\x1b[4~", key::kEnd},
    {"\x1bOH", key::kHome},
    {"\x1bOF", key::kEnd},
    {"\x1b[2~", key::kInsert},
    {"\x1b[3~", key::kDelete},
    {"\x1b[5~", key::kPageUp},
    {"\x1b[6~", key::kPageDown},
    {"\x1b[Z", key::kShiftTab},
    {"\x1bOP", key::kF1},
    {"\x1bOS", key::kF4},
    {"\x1b[11~", key::kF1},
    {"\x1b[15~", key::kF5},
    {"\x1b[24~", key::kF12},
    {"\x1b[[A", key::kF1},
    {"\x1b[[E", key::kF5},
    {"\x1bOM", key::kEnter},
    {"\x1b[1;5D", key::kCtrlLeft},
    {"\x1b[6;5~", key::kCtrlPageDown},
    {"\x1b[1;3A", key::kAltUp},
    {"\x1b[1;2A", key::kUp},
    {"\x1bO5D", key::kCtrlLeft},
    {"\x1b[27;5;9~", key::kCtrlTab},
    {"\x1b[9;5u", key::kCtrlTab},
    {"\x1b[1;5P", key::kCtrlF1},
    {"\x1bx", key::AltLetter('x')},
    {"\x1bQ", key::AltLetter('Q')},
    {"\x1b"
     "7",
     key::AltDigit('7')},
    {"\xc3\xa4", 132},
    {"\xc3\x9f", 225},
    {"\xe2\x94\x82", 179},
    {"\x7f", key::kBackspace},
    {"\x08", key::kBackspace},
    {"\x0d", key::kEnter},
    {"\x09", key::kTab},
    {"", key::kNul},  // the NUL byte, which a C text cannot hold
};

// Fed byte by byte, each less than the timeout after the one before.
class Feeder {
 public:
  Feeder(console::InputDecoder& decoder, const zmt_fuzz::FuzzInput& input)
      : decoder_(decoder), input_(input) {}

  void Bytes(std::string_view bytes, std::size_t& at) {
    for (const char c : bytes) {
      now_ += Millis{Next(at) % 50};
      // A backend woken early asks for the timeout: it must not end the sequence.
      if (Next(at) % 4 == 0) decoder_.Timeout(now_);
      decoder_.Add(static_cast<unsigned char>(c), now_);
    }
  }
  // A pause of at least the timeout, told to the decoder or not (then the next byte tells).
  void Pause(std::size_t& at) {
    now_ += console::kEscapeTimeout + Millis{Next(at) % 100};
    if (Next(at) % 2 == 0) decoder_.Timeout(now_);
  }
  Millis now() const { return now_; }

  std::uint8_t Next(std::size_t& at) const {
    return at < input_.rest().size() ? static_cast<std::uint8_t>(input_.rest()[at++]) : 0;
  }

 private:
  console::InputDecoder& decoder_;
  const zmt_fuzz::FuzzInput& input_;
  Millis now_{1000};
};

enum class Kind { Printable, Known, LoneEscape, Mouse, Unknown };

struct Token {
  Kind kind;
  std::string bytes;
  std::vector<int> keys;  // what it gives, for all but Unknown
};

Token MakeToken(const Feeder& feeder, std::size_t& at) {
  const std::uint8_t choice = feeder.Next(at);
  const std::uint8_t value = feeder.Next(at);
  switch (choice % 5) {
    case 0: {
      const char c = static_cast<char>(32 + value % 95);
      return {Kind::Printable, std::string(1, c), {c}};
    }
    case 1: {
      const Known& known = kKnown[value % std::size(kKnown)];
      const std::string bytes = known.code == key::kNul ? std::string(1, '\0') : known.bytes;
      return {Kind::Known, bytes, {known.code}};
    }
    case 2: return {Kind::LoneEscape, "\x1b", {key::kEscape}};
    case 3: {
      static constexpr int kButtons[] = {0, 1, 2, 32, 33, 34, 64, 65};
      // Shift, Alt, Ctrl added; a wheel notch is never released.
      const int button = kButtons[value % 8] + (feeder.Next(at) % 4) * 4;
      const int column = 1 + feeder.Next(at);
      const int row = 1 + feeder.Next(at);
      return {Kind::Mouse,
              "\x1b[<" + std::to_string(button) + ";" + std::to_string(column) + ";" +
                  std::to_string(row) + (value & 0x80 && button < 64 ? "m" : "M"),
              {}};
    }
    default: {
      if (value & 0x80) {
        // A terminal's string (OSC, APC, PM) of any bytes but its ends, ended by BEL or ST;
        // short enough that its bytes, fed apart, arrive within its timeout.
        std::string bytes = std::string("\x1b") + "]_^"[feeder.Next(at) % 3];
        for (int n = value % 6; n > 0; --n) {
          const char c = static_cast<char>(feeder.Next(at));
          if (c != '\x07' && c != '\x1b') bytes += c;
        }
        return {Kind::Unknown, bytes + (value & 0x40 ? "\x07" : "\x1b\\"), {}};
      }
      // Parameter and intermediate bytes, then a final byte: a sequence no table may know.
      std::string bytes = "\x1b[";
      for (int n = value % 12; n > 0; --n) bytes += static_cast<char>(0x20 + feeder.Next(at) % 32);
      char final_byte = static_cast<char>(0x40 + feeder.Next(at) % 63);
      // Alone, these open the X10 mouse report and the Linux console's F1 to F5, which take the
      // bytes that follow.
      if (bytes.size() == 2 && (final_byte == 'M' || final_byte == '[')) final_byte = '~';
      return {Kind::Unknown, bytes + final_byte, {}};
    }
  }
}

bool IsCharacter(int code) { return code >= 32 && code < 256; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const zmt_fuzz::FuzzInput input(data, size, 0);
  Sink sink;
  console::InputDecoder decoder(sink);
  Feeder feeder(decoder, input);
  std::string fed;              // for the report
  bool escape_pending = false;  // a lone ESC whose 27 the next byte brings
  for (std::size_t at = 0; at < input.rest().size();) {
    const Token token = MakeToken(feeder, at);
    fed += token.bytes;
    const std::size_t keys_before = sink.keys.size();
    const std::size_t reports_before = sink.reports.size();
    feeder.Bytes(token.bytes, at);
    feeder.Pause(at);
    std::vector<int> keys(sink.keys.begin() + static_cast<std::ptrdiff_t>(keys_before),
                          sink.keys.end());
    if (escape_pending) {
      if (keys.empty() || keys.front() != key::kEscape) zmt_fuzz::Broken("a lone ESC lost", fed);
      keys.erase(keys.begin());
    }
    // The ESC of a lone one arrives at the timeout or with the next byte.
    escape_pending = token.kind == Kind::LoneEscape && decoder.Deadline().has_value();
    if (escape_pending) {
      if (!keys.empty()) zmt_fuzz::Broken("a lone ESC gave keys early", fed);
      continue;
    }
    const std::size_t reports = sink.reports.size() - reports_before;
    if (token.kind == Kind::Unknown) {
      for (const int code : keys) {
        if (IsCharacter(code) || code == key::kEscape) zmt_fuzz::Broken("a stray character", fed);
      }
    } else if (keys != token.keys) {
      zmt_fuzz::Broken("other keys", fed);
    }
    if (token.kind == Kind::Mouse) {
      if (reports != 1) zmt_fuzz::Broken("not one mouse report", fed);
    } else if (token.kind != Kind::Unknown && reports != 0) {
      zmt_fuzz::Broken("a mouse report from a key", fed);
    }
    if (decoder.Deadline()) zmt_fuzz::Broken("something unfinished after a pause", fed);
  }
  if (escape_pending) {
    decoder.Timeout(feeder.now() + console::kEscapeTimeout);
    if (sink.keys.empty() || sink.keys.back() != key::kEscape)
      zmt_fuzz::Broken("a lone ESC lost", fed);
  }
  return 0;
}
