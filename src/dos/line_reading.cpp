#include <string>

#include "dos/channels.h"
#include "dos/files.h"

namespace dos {
namespace {

constexpr char kEndOfText = 26;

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

bool ReadLineFrom(Channel& channel, LineConsumer& consumer) {
  const int first = channel.Peek();
  if (first < 0 || first == kEndOfText) Fail(62);
  consumer.Start();
  // A CR right after a LF stays in the line; NUL bytes are passed over as if absent.
  bool after_lf = false;
  for (;;) {
    const std::string_view data = channel.Available();
    if (data.empty()) return true;
    std::size_t run = 0;
    for (; run < data.size(); ++run) {
      const char c = data[run];
      if (c == '\0' || c == kEndOfText || (c == '\r' && !after_lf)) break;
      after_lf = c == '\n';
    }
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

}  // namespace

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
