#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>

#include "dos/channels.h"
#include "dos/error_numbers.h"
#include "dos/files.h"

namespace dos {
namespace {

class Collector final : public LineConsumer {
 public:
  explicit Collector(std::string& line) : line_(line) {}
  void Start() override { line_.clear(); }
  bool Take(std::string_view piece) override {
    line_ += piece;
    return true;
  }

 private:
  std::string& line_;
};

bool IsStop(char c) { return c == '\r' || c == '\0' || c == kEndOfText; }

// Byte by byte: where the first byte that may end a run stands, or the length when none does.
std::size_t FirstStop(std::string_view data) {
  std::size_t length = 0;
  while (length < data.size() && !IsStop(data[length])) ++length;
  return length;
}

// Sixteen bytes compared with the three stops at once.
using Block = unsigned char __attribute__((vector_size(16)));
constexpr std::size_t kBlock = sizeof(Block);

bool BlockHasStop(const char* bytes) {
  Block block;
  std::memcpy(&block, bytes, kBlock);
  const auto stops = (block == '\r') | (block == 0) | (block == kEndOfText);
  std::uint64_t halves[2];
  std::memcpy(halves, &stops, kBlock);
  return (halves[0] | halves[1]) != 0;
}

// Most lines end within their first bytes, where one combined pass over blocks is fastest;
// further on, the C library's memchr (one pass per stop) outruns it.
constexpr std::size_t kHead = 8 * kBlock;

// The length of the text before the first byte that may end a run of line text.
std::size_t PlainText(std::string_view data) {
  const std::size_t head = std::min(data.size(), kHead);
  std::size_t length = 0;
  while (length + kBlock <= head && !BlockHasStop(data.data() + length)) length += kBlock;
  length += FirstStop(data.substr(length, head - length));
  if (length < head || head == data.size()) return length;
  length = data.size();
  for (const char stop : {'\r', '\0', kEndOfText}) {
    if (const void* found = std::memchr(data.data() + head, stop, length - head)) {
      length = static_cast<std::size_t>(static_cast<const char*>(found) - data.data());
    }
  }
  return length;
}

// The length of the run of line text at the start of `data`. A CR right after a LF stays in
// the line; `after_lf` carries that state across runs (NUL bytes pass over as if absent).
std::size_t LineTextRun(std::string_view data, bool& after_lf) {
  std::size_t run = 0;
  for (;;) {
    run += PlainText(data.substr(run));
    if (run > 0) after_lf = data[run - 1] == '\n';
    if (run == data.size() || data[run] != '\r' || !after_lf) return run;
    after_lf = false;
    ++run;
  }
}

}  // namespace

bool ReadLineFrom(Channel& channel, LineConsumer& consumer) {
  const int first = channel.Peek();
  if (first < 0 || first == kEndOfText) Fail(error::kInputPastEnd);
  consumer.Start();
  bool after_lf = false;
  for (;;) {
    const std::string_view data = channel.Available();
    if (data.empty()) return true;
    const std::size_t run = LineTextRun(data, after_lf);
    if (run > 0) {
      channel.Advance(run);
      if (!consumer.Take(data.substr(0, run))) return false;
    }
    if (run == data.size()) continue;
    const char stop = data[run];
    if (stop == kEndOfText) return true;  // never read
    channel.Advance(1);
    if (stop == '\r') {
      if (channel.Peek() == '\n') channel.Advance(1);
      return true;
    }
  }
}

std::string ReadLine(std::int16_t number) {
  std::string line;
  Collector collector(line);
  ReadLine(number, collector);
  return line;
}

bool ReadLine(std::int16_t number, LineConsumer& consumer) {
  return ReadingService(number, [&](Channel& channel) { return ReadLineFrom(channel, consumer); });
}

bool AtEndOfFile(std::int16_t number) {
  return ReadingService(number, [](Channel& channel) {
    const int next = channel.Peek();
    return next < 0 || next == kEndOfText;
  });
}

}  // namespace dos
