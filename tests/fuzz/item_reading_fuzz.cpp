// Item reading of configuration and job files against a plain model of the item rules: the
// numbers and texts read, the failures (62 at the end, 6 for a number outside 16 bits, which
// leaves the position where it was) and the position after each item.
//
// A text longer than kLongestItemText reads as its first kLongestItemText bytes and a NUL.
//
// Header: [0] and [1], one bit an item, whether it is read as a number (1) or a text (0);
// [2] how often the bytes repeat (0: once; so that texts grow past the longest kept).
#include <cstdint>
#include <string>

#include "dos/files.h"
#include "fuzz_input.h"
#include "support/raised_number.h"

namespace {

using zmt_test::RaisedNumber;

struct ModelItem {
  int raised = 0;
  std::string text;  // a text item, or a number item's text
  int value = 0;     // a number item's value
  std::size_t next = 0;
};

ModelItem Raising(int number) {
  ModelItem item;
  item.raised = number;
  return item;
}

bool AtEnd(std::string_view bytes, std::size_t pos) {
  return pos >= bytes.size() || bytes[pos] == 26;
}

// Blanks skipped; a number ends at a blank, comma or CR, a text at a comma or CR, a text that
// opens with a quote at the next quote; an unquoted text loses its trailing blanks; then
// blanks and one comma or CR (and a LF after it) go. A number: sign and digits from the
// item's start, 0 without digits, outside -32768 to 32767 error 6.
ModelItem ModelRead(std::string_view bytes, std::size_t pos, bool number) {
  ModelItem item;
  while (!AtEnd(bytes, pos) && bytes[pos] == ' ') ++pos;
  if (AtEnd(bytes, pos)) return Raising(62);
  if (!number && bytes[pos] == '"') {
    ++pos;
    while (!AtEnd(bytes, pos) && bytes[pos] != '"') item.text += bytes[pos++];
    if (!AtEnd(bytes, pos)) ++pos;
  } else {
    while (!AtEnd(bytes, pos) && bytes[pos] != ',' && bytes[pos] != '\r' &&
           !(number && bytes[pos] == ' ')) {
      item.text += bytes[pos++];
    }
    while (!item.text.empty() && item.text.back() == ' ') item.text.pop_back();
  }
  if (!number && item.text.size() > dos::kLongestItemText) {
    item.text.resize(dos::kLongestItemText);
    item.text += '\0';
  }
  while (!AtEnd(bytes, pos) && bytes[pos] == ' ') ++pos;
  if (!AtEnd(bytes, pos) && bytes[pos] == ',') {
    ++pos;
  } else if (!AtEnd(bytes, pos) && bytes[pos] == '\r') {
    ++pos;
    if (!AtEnd(bytes, pos) && bytes[pos] == '\n') ++pos;
  }
  item.next = pos;
  if (number) {
    std::size_t digit = item.text.empty() || (item.text[0] != '+' && item.text[0] != '-') ? 0 : 1;
    long long value = 0;
    for (; digit < item.text.size() && item.text[digit] >= '0' && item.text[digit] <= '9';
         ++digit) {
      value = std::min(value * 10 + (item.text[digit] - '0'), 1LL << 20);
    }
    if (!item.text.empty() && item.text[0] == '-') value = -value;
    if (value < -32768 || value > 32767) return Raising(6);
    item.value = static_cast<int>(value);
  }
  return item;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const zmt_fuzz::FuzzInput input(data, size, 3);
  std::string bytes;
  for (int copy = 0; copy <= input.Choice(2) && bytes.size() < 20000; ++copy) {
    bytes += input.rest();
  }
  const auto kinds = static_cast<unsigned>(input.Choice(0) | input.Choice(1) << 8);
  zmt_fuzz::OpenAsFile(bytes);
  std::size_t pos = 0;
  for (unsigned item = 0;; ++item) {
    // After a 6 the same item is read again as a text, which always takes it.
    bool number = (kinds >> (item % 16) & 1) != 0;
    const ModelItem expected = ModelRead(bytes, pos, number);
    std::string text;
    int value = 0;
    const int raised = RaisedNumber([&] {
      if (number) {
        value = dos::ReadItemNumber(1);
      } else {
        text = dos::ReadItemText(1);
      }
    });
    if (raised != expected.raised) zmt_fuzz::Broken("another failure", bytes);
    if (raised == 62) break;
    if (raised == 6) {
      if (dos::FilePosition(1) != static_cast<dos::FilePos>(pos) + 1) {
        zmt_fuzz::Broken("a failed number moved", bytes);
      }
      const ModelItem as_text = ModelRead(bytes, pos, false);
      if (dos::ReadItemText(1) != as_text.text) zmt_fuzz::Broken("another text", bytes);
      pos = as_text.next;
    } else {
      if (number ? value != expected.value : text != expected.text) {
        zmt_fuzz::Broken(number ? "another number" : "another text", bytes);
      }
      pos = expected.next;
    }
    if (dos::FilePosition(1) != static_cast<dos::FilePos>(pos) + 1) {
      zmt_fuzz::Broken("another position", bytes);
    }
  }
  return 0;
}
