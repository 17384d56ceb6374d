// Line reading against a plain model of the byte rules, one byte at a time: the lines, the
// position after each, the end; whole (ReadLine) and in pieces (a consumer that may stop).
//
// Header: [0] the consumer's limit (0: it never stops, 1 to 127: it stops once the line's text
// holds that many bytes, 128 and up: (n - 127) KiB), [1] padding (below 240: none, else
// filler bytes in front up to 8 bytes before the end of one of the channel's reads, plus
// n % 16, so that the input meets it; rare, as such an input is a thousand times longer),
// [2] which filler byte (low nibble) and which read's end (high nibble). The whole pass reads
// from the opening (reads of 64 KiB), the pass in pieces from a position set (4 KiB, then
// doubling).
#include <cstdint>
#include <string>
#include <vector>

#include "dos/files.h"
#include "fuzz_input.h"
#include "support/raised_number.h"

namespace {

using zmt_test::RaisedNumber;

struct ModelLine {
  std::string text;
  std::size_t start = 0;  // 0-based file offsets: where the line starts
  std::size_t next = 0;   // and where the next one does
};

// CR ends a line (one LF right after it is eaten), except right after a LF (NUL bytes between
// do not count), where it stays; NUL is dropped; 26 or the end of the data ends the last line.
// Not traced for coverage: what counts is the code under test, and a padded input is long.
__attribute__((no_sanitize("coverage"))) std::vector<ModelLine> ModelLines(std::string_view bytes) {
  std::vector<ModelLine> lines;
  std::size_t pos = 0;
  while (pos < bytes.size() && bytes[pos] != 26) {
    ModelLine line;
    line.start = pos;
    bool after_lf = false;
    while (pos < bytes.size() && bytes[pos] != 26) {
      const char c = bytes[pos++];
      if (c == '\0') continue;
      if (c == '\r' && !after_lf) {
        if (pos < bytes.size() && bytes[pos] == '\n') ++pos;
        break;
      }
      line.text += c;
      after_lf = c == '\n';
    }
    line.next = pos;
    lines.push_back(std::move(line));
  }
  return lines;
}

// The 0-based file offset behind the line's first `taken` bytes of text.
std::size_t BehindText(std::string_view bytes, const ModelLine& line, std::size_t taken) {
  std::size_t pos = line.start;
  for (; taken > 0; ++pos) taken -= bytes[pos] != '\0';
  return pos;
}

class Consumer final : public dos::LineConsumer {
 public:
  Consumer(std::size_t limit, std::string_view bytes) : limit_(limit), bytes_(bytes) {}
  void Start() override {
    ++starts;
    text.clear();
  }
  bool Take(std::string_view piece) override {
    if (piece.empty()) zmt_fuzz::Broken("an empty piece", bytes_);
    if (piece.find('\0') != std::string_view::npos) zmt_fuzz::Broken("a NUL in a piece", bytes_);
    text += piece;
    return limit_ == 0 || text.size() < limit_;
  }
  int starts = 0;
  std::string text;

 private:
  std::size_t limit_;
  std::string_view bytes_;
};

void ExpectEnd(std::string_view bytes, std::size_t end) {
  if (!dos::AtEndOfFile(1)) zmt_fuzz::Broken("not at the end after the last line", bytes);
  if (RaisedNumber([] { dos::ReadLine(1); }) != 62) zmt_fuzz::Broken("no 62 at the end", bytes);
  if (dos::FilePosition(1) != static_cast<dos::FilePos>(end) + 1) {
    zmt_fuzz::Broken("a failed read moved", bytes);
  }
}

void ReadWhole(std::string_view bytes, const std::vector<ModelLine>& lines) {
  zmt_fuzz::OpenAsFile(bytes);
  for (const ModelLine& line : lines) {
    if (dos::AtEndOfFile(1)) zmt_fuzz::Broken("at the end before a line", bytes);
    if (dos::ReadLine(1) != line.text) zmt_fuzz::Broken("another line", bytes);
    if (dos::FilePosition(1) != static_cast<dos::FilePos>(line.next) + 1) {
      zmt_fuzz::Broken("another position", bytes);
    }
  }
  ExpectEnd(bytes, lines.empty() ? 0 : lines.back().next);
}

void ReadInPieces(std::string_view bytes, const std::vector<ModelLine>& lines, std::size_t limit) {
  zmt_fuzz::OpenAsFile(bytes);
  dos::SetFilePosition(1, 1);
  for (const ModelLine& line : lines) {
    Consumer consumer(limit, bytes);
    const bool whole = dos::ReadLine(1, consumer);
    if (consumer.starts != 1) zmt_fuzz::Broken("not one start", bytes);
    const bool stops = limit != 0 && line.text.size() >= limit;
    if (whole == stops) zmt_fuzz::Broken("stopped where it should not, or not", bytes);
    if (whole) {
      if (consumer.text != line.text) zmt_fuzz::Broken("another line in pieces", bytes);
      if (dos::FilePosition(1) != static_cast<dos::FilePos>(line.next) + 1) {
        zmt_fuzz::Broken("another position", bytes);
      }
      continue;
    }
    const std::size_t taken = consumer.text.size();
    if (taken < limit || line.text.compare(0, taken, consumer.text) != 0) {
      zmt_fuzz::Broken("a stopped read took something else", bytes);
    }
    // Behind the piece, perhaps behind NUL bytes after it too, before the next text byte.
    const std::size_t behind = BehindText(bytes, line, taken);
    const auto position = static_cast<std::size_t>(dos::FilePosition(1) - 1);
    if (position < behind || position > line.next ||
        bytes.substr(behind, position - behind).find_first_not_of('\0') != std::string::npos) {
      zmt_fuzz::Broken("a stopped read is not behind its piece", bytes);
    }
    dos::SetFilePosition(1, static_cast<dos::FilePos>(line.next) + 1);
  }
  ExpectEnd(bytes, lines.empty() ? 0 : lines.back().next);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const zmt_fuzz::FuzzInput input(data, size, 3);
  std::string bytes;
  if (input.Choice(1) >= 240) {
    static constexpr char kFillers[] = {'x', '\0', '\n', '\t', ' ', '\x01'};
    static constexpr std::size_t kReadEnds[] = {4096, 12288, 28672, 61440, 65536};
    const char filler = kFillers[(input.Choice(2) & 15) % sizeof kFillers];
    const std::size_t read_end = kReadEnds[(input.Choice(2) >> 4) % std::size(kReadEnds)];
    bytes.assign(read_end - 8 + input.Choice(1) % 16, filler);
  }
  bytes += input.rest();
  const std::vector<ModelLine> lines = ModelLines(bytes);
  ReadWhole(bytes, lines);
  const std::size_t limit = input.Choice(0);
  ReadInPieces(bytes, lines, limit < 128 ? limit : (limit - 127) * 1024);
  return 0;
}
