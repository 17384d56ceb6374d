#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>

#include "dos/byte_blocks.h"
#include "dos/byte_stops.h"
#include "dos/channels.h"
#include "dos/error_numbers.h"
#include "dos/files.h"

namespace dos {
namespace {

// Text gathered from between NUL bytes goes to the consumer in pieces of up to this size.
constexpr std::size_t kGatherSize = 4096;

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

// The length of the text before the first byte that may end a run of line text.
std::size_t PlainText(std::string_view data) {
  return FirstStop(data, StopBytes::CrNulOrEndOfText);
}

// Where the first CR or byte 26 stands in `data`; its length when neither does.
std::size_t LineEndOrEndOfText(std::string_view data) {
  return FirstStop(data, StopBytes::CrOrEndOfText);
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

constexpr std::size_t kWideBlock = 4 * kByteBlock;

// True when the kWideBlock bytes from `bytes` on are all NUL.
bool AllNul(const char* bytes) {
  return !AnyMarked(LoadBlock(bytes) | LoadBlock(bytes + kByteBlock) |
                    LoadBlock(bytes + 2 * kByteBlock) | LoadBlock(bytes + 3 * kByteBlock));
}

// The length of the run of NUL bytes at the start of `data`: a gigabyte of them is passed over
// at the speed of memory.
std::size_t NulRun(std::string_view data) { return FirstStop(data, StopBytes::NotNul); }

// The length of the run of NUL bytes at the end of `data`.
std::size_t TrailingNuls(std::string_view data) {
  std::size_t end = data.size();
  if (end == 0 || data[end - 1] != '\0') return 0;  // most lines: text right up to the CR
  while (end >= kWideBlock && AllNul(data.data() + end - kWideBlock)) end -= kWideBlock;
  while (end > 0 && data[end - 1] == '\0') --end;
  return data.size() - end;
}

// The line read as ReadLineFrom reads it, its text left where it is: only the CRs, the LFs
// before them and byte 26 are looked at.
bool PassOverLine(Channel& channel) {
  bool after_lf = false;
  for (;;) {
    const std::string_view data = channel.Available();
    if (data.empty()) return true;
    const std::size_t cr = LineEndOrEndOfText(data);
    if (cr < data.size() && data[cr] == kEndOfText) {
      channel.Advance(cr);  // never read
      return true;
    }
    // NUL bytes pass over as if absent: the byte before the CR is the last one that is not NUL.
    if (const std::size_t text = cr - TrailingNuls(data.substr(0, cr)); text > 0) {
      after_lf = data[text - 1] == '\n';
    }
    if (cr == data.size()) {
      channel.Advance(cr);
      continue;
    }
    channel.Advance(cr + 1);
    if (!after_lf) {
      if (channel.Peek() == '\n') channel.Advance(1);
      return true;
    }
    after_lf = false;  // a CR right after a LF stays in the line
  }
}

// Copies the line text at the start of `data` into `out` without its NUL bytes, up to a byte
// that ends the line (a CR not after a LF, or 26), the end of `data` or a full `out`. Returns
// the bytes of `data` passed over; `written` counts those put into `out`. Runs of NUL bytes,
// and text without them, pass in whole blocks.
std::size_t GatherText(std::string_view data, char* out, std::size_t room, std::size_t& written,
                       bool& after_lf) {
  std::size_t at = 0;
  while (at < data.size() && written < room) {
    if (at + kByteBlock <= data.size() && written + kByteBlock <= room) {
      const ByteBlock block = LoadBlock(data.data() + at);
      if (!AnyMarked(block)) {
        at += NulRun(data.substr(at));
        continue;
      }
      if (!AnyMarked((block == '\r') | (block == kEndOfText))) {
        if (!AnyMarked(block == 0)) {
          std::memcpy(out + written, data.data() + at, kByteBlock);
          written += kByteBlock;
        } else {
          for (std::size_t lane = 0; lane < kByteBlock; ++lane) {
            const char c = data[at + lane];
            out[written] = c;
            written += c != '\0';
          }
        }
        after_lf = out[written - 1] == '\n';
        at += kByteBlock;
        continue;
      }
    }
    // A block that may end the line: byte by byte.
    const std::size_t end = std::min(data.size(), at + kByteBlock);
    for (; at < end && written < room; ++at) {
      const char c = data[at];
      if (c == '\0') continue;
      if (c == kEndOfText || (c == '\r' && !after_lf)) return at;
      out[written++] = c;
      after_lf = c == '\n';
    }
  }
  return at;
}

bool AtEnd(Channel& channel) {
  const int next = channel.Peek();
  return next < 0 || next == kEndOfText;
}

}  // namespace

bool ReadLineFrom(Channel& channel, LineConsumer& consumer) {
  if (AtEnd(channel)) Fail(error::kInputPastEnd);
  consumer.Start();
  if (!consumer.KeepsText()) return PassOverLine(channel);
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
    if (stop == '\r') {
      channel.Advance(1);
      if (channel.Peek() == '\n') channel.Advance(1);
      return true;
    }
    // A NUL: the text after it is taken without its NUL bytes, in pieces of its own.
    char gathered[kGatherSize];
    std::size_t written = 0;
    channel.Advance(GatherText(data.substr(run), gathered, kGatherSize, written, after_lf));
    if (written > 0 && !consumer.Take({gathered, written})) return false;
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
  return ReadingService(number, [](Channel& channel) { return AtEnd(channel); });
}

LineRead ReadLineIfAny(std::int16_t number, LineConsumer& consumer) {
  return ReadingService(number, [&](Channel& channel) {
    if (AtEnd(channel)) return LineRead::None;
    return ReadLineFrom(channel, consumer) ? LineRead::Whole : LineRead::Stopped;
  });
}

std::optional<FilePos> NextLineStart(std::int16_t number) {
  return ReadingService(number, [](Channel& channel) -> std::optional<FilePos> {
    // ReadLineFrom with a SkipLine, without its calls through the consumer: once a line while
    // the index loads.
    if (AtEnd(channel)) Fail(error::kInputPastEnd);
    PassOverLine(channel);
    if (AtEnd(channel)) return std::nullopt;
    return channel.Offset() + 1;
  });
}

}  // namespace dos
