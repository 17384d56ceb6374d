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

// The item's text, and behind it the blanks and one comma or CR (with its LF).
std::string ReadItem(Channel& channel, bool number) {
  SkipBlanks(channel);
  int next = channel.Peek();
  if (AtEnd(next)) Fail(error::kInputPastEnd);
  std::string text;
  // Only a text opens with a quote; a number item that starts with one is no number.
  if (!number && next == '"') {
    channel.Advance(1);
    while (!AtEnd(next = channel.Peek()) && next != '"') {
      text.push_back(static_cast<char>(next));
      channel.Advance(1);
    }
    if (next == '"') channel.Advance(1);
  } else {
    while (!AtEnd(next = channel.Peek()) && next != ',' && next != '\r' &&
           !(number && next == ' ')) {
      text.push_back(static_cast<char>(next));
      channel.Advance(1);
    }
    text.erase(text.find_last_not_of(' ') + 1);
  }
  SkipBlanks(channel);
  next = channel.Peek();
  if (next == ',') {
    channel.Advance(1);
  } else if (next == '\r') {
    channel.Advance(1);
    if (channel.Peek() == '\n') channel.Advance(1);
  }
  return text;
}

// An optional sign and decimal digits from the text's start; 0 when it starts otherwise.
std::int16_t ParseNumber(std::string_view text) {
  bool negative = false;
  std::size_t pos = 0;
  if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) negative = text[pos++] == '-';
  long value = 0;
  for (; pos < text.size() && text[pos] >= '0' && text[pos] <= '9'; ++pos) {
    value = value * 10 + (text[pos] - '0');
    if (value > 32768) Fail(error::kOverflow);
  }
  if (negative) value = -value;
  if (value > 32767) Fail(error::kOverflow);
  return static_cast<std::int16_t>(value);
}

}  // namespace

std::int16_t ReadItemNumber(std::int16_t number) {
  return ReadingService(number,
                        [](Channel& channel) { return ParseNumber(ReadItem(channel, true)); });
}

std::string ReadItemText(std::int16_t number) {
  return ReadingService(number, [](Channel& channel) { return ReadItem(channel, false); });
}

}  // namespace dos
