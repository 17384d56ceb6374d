#include <string>

#include "dos/channels.h"
#include "dos/error_numbers.h"
#include "dos/files.h"

namespace dos {
namespace {

bool AtEnd(int byte) { return byte < 0 || byte == kEndOfText; }

void SkipBlanks(Channel& channel) {
  while (channel.Peek() == ' ') channel.Advance(1);
}

// The item's bytes go to `sink` in pieces, so that an item of any length passes through a
// buffer of fixed size; behind it the blanks and one comma or CR (with its LF) are consumed.
// True when it was a quoted text.
template <class Sink>
bool ReadItem(Channel& channel, bool number, Sink& sink) {
  SkipBlanks(channel);
  int next = channel.Peek();
  if (AtEnd(next)) Fail(error::kInputPastEnd);
  // Only a text opens with a quote; a number item that starts with one is no number.
  const bool quoted = !number && next == '"';
  if (quoted) channel.Advance(1);
  const auto ends_item = [&](char c) {
    if (c == kEndOfText) return true;
    if (quoted) return c == '"';
    return c == ',' || c == '\r' || (number && c == ' ');
  };
  for (;;) {
    const std::string_view data = channel.Available();
    std::size_t length = 0;
    while (length < data.size() && !ends_item(data[length])) ++length;
    if (length > 0) sink.Take(data.substr(0, length));
    channel.Advance(length);
    if (length < data.size() || data.empty()) break;
  }
  if (quoted && channel.Peek() == '"') channel.Advance(1);
  SkipBlanks(channel);
  next = channel.Peek();
  if (next == ',') {
    channel.Advance(1);
  } else if (next == '\r') {
    channel.Advance(1);
    if (channel.Peek() == '\n') channel.Advance(1);
  }
  return quoted;
}

// An optional sign and decimal digits from the item's start; 0 when it starts otherwise. What
// follows the digits cannot change the value and is not looked at.
class NumberSink {
 public:
  void Take(std::string_view piece) {
    for (const char c : piece) {
      if (done_) return;
      if (!started_) {
        started_ = true;
        if (c == '+' || c == '-') {
          negative_ = c == '-';
          continue;
        }
      }
      if (c < '0' || c > '9') {
        done_ = true;
        return;
      }
      value_ = value_ * 10 + (c - '0');
      if (value_ > 32768) Fail(error::kOverflow);
    }
  }

  std::int16_t Value() const {
    const long value = negative_ ? -value_ : value_;
    if (value > 32767) Fail(error::kOverflow);
    return static_cast<std::int16_t>(value);
  }

 private:
  bool started_ = false;
  bool negative_ = false;
  bool done_ = false;
  long value_ = 0;
};

// A text keeps what any use of it can take: its first kLongestItemText characters, and whether
// it was longer (trailing blanks of an unquoted text not counted).
class TextSink {
 public:
  void Take(std::string_view piece) {
    for (const char c : piece) {
      if (longer_) return;
      // Blanks are kept once a character follows them: an unquoted text loses trailing ones.
      if (c == ' ') {
        ++blanks_;
        continue;
      }
      KeepBlanks();
      Keep(c);
    }
  }

  std::string Text(bool quoted) && {
    if (quoted) KeepBlanks();
    // No name takes a NUL byte: a directory this long fails as an invalid name (64), and a
    // command of this length is refused (5), as the whole text would be.
    if (longer_) text_ += '\0';
    return std::move(text_);
  }

 private:
  void KeepBlanks() {
    for (; blanks_ > 0 && !longer_; --blanks_) Keep(' ');
  }

  void Keep(char c) {
    if (text_.size() < kLongestItemText) {
      text_ += c;
    } else {
      longer_ = true;
    }
  }

  std::string text_;
  std::size_t blanks_ = 0;
  bool longer_ = false;
};

}  // namespace

std::int16_t ReadItemNumber(std::int16_t number) {
  return ReadingService(number, [](Channel& channel) {
    NumberSink sink;
    ReadItem(channel, true, sink);
    return sink.Value();
  });
}

std::string ReadItemText(std::int16_t number) {
  return ReadingService(number, [](Channel& channel) {
    TextSink sink;
    const bool quoted = ReadItem(channel, false, sink);
    return std::move(sink).Text(quoted);
  });
}

}  // namespace dos
