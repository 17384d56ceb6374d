#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "dos/files.h"
#include "support/dos_fixture.h"
#include "support/raised_number.h"

namespace {

using zmt_test::RaisedNumber;

// Records what a line consumer is given; stops after `stop_after` pieces (0: never).
class RecordingConsumer final : public dos::LineConsumer {
 public:
  explicit RecordingConsumer(int stop_after = 0) : stop_after_(stop_after) {}
  void Start() override {
    ++starts;
    text.clear();
    pieces.clear();
  }
  bool Take(std::string_view piece) override {
    EXPECT_FALSE(piece.empty());
    EXPECT_EQ(piece.find('\0'), std::string_view::npos);
    pieces.emplace_back(piece);
    text += piece;
    return stop_after_ == 0 || static_cast<int>(pieces.size()) < stop_after_;
  }

  int starts = 0;
  std::string text;
  std::vector<std::string> pieces;

 private:
  int stop_after_;
};

class LineReadingTest : public zmt_test::DosFixture {
 protected:
  // Every line ReadLine gives until it raises 62. A SkipLine, which is given no text, passes
  // over each line to the same position; NextLineStart and ReadLineIfAny, each one service
  // for a line, end where ReadLine and AtEndOfFile do.
  std::vector<std::string> AllLines() {
    std::vector<std::string> lines;
    for (;;) {
      const dos::FilePos start = dos::FilePosition(1);
      dos::SkipLine skip;
      const int skipped = RaisedNumber([&] { dos::ReadLine(1, skip); });
      const dos::FilePos skipped_to = dos::FilePosition(1);
      const bool at_end = skipped == 0 && dos::AtEndOfFile(1);
      dos::SetFilePosition(1, start);
      std::optional<dos::FilePos> next;
      EXPECT_EQ(RaisedNumber([&] { next = dos::NextLineStart(1); }), skipped);
      if (skipped == 0) {
        EXPECT_EQ(next, at_end ? std::nullopt : std::optional(skipped_to));
        EXPECT_EQ(dos::FilePosition(1), skipped_to);
      }
      dos::SetFilePosition(1, start);
      RecordingConsumer whole;
      EXPECT_EQ(dos::ReadLineIfAny(1, whole),
                skipped == 62 ? dos::LineRead::None : dos::LineRead::Whole);
      dos::SetFilePosition(1, start);
      std::string line;
      const int number = RaisedNumber([&] { line = dos::ReadLine(1); });
      EXPECT_EQ(skipped, number);
      if (number == 62) return lines;
      EXPECT_EQ(number, 0);
      if (number != 0) return lines;
      EXPECT_EQ(skipped_to, dos::FilePosition(1)) << "after " << ::testing::PrintToString(line);
      EXPECT_EQ(whole.text, line);
      lines.push_back(line);
    }
  }
};

struct LineCase {
  std::string bytes;
  std::vector<std::string> lines;
};

TEST_F(LineReadingTest, SplitsBytesIntoLinesByTheDosRules) {
  using namespace std::string_literals;
  const auto nuls = [](std::size_t count) { return std::string(count, '\0'); };
  // Every other byte NUL, as in UTF-16 text.
  const auto utf16 = [](std::string_view text) {
    std::string bytes;
    for (const char c : text) bytes += std::string{c, '\0'};
    return bytes;
  };
  const LineCase cases[] = {
      {"a\nb\r\n", {"a\nb"}},  // a LF without CR stays in the line
      {"a\rb", {"a", "b"}},    // CR ends a line; the end of data the last
      {"\x1a", {}},            // only the end-of-text byte: nothing to read
      {"", {}},
      {"a\r\nb\r\n", {"a", "b"}},
      {"a\r\n\r\nb", {"a", "", "b"}},
      {"a\r\r\n", {"a", ""}},  // one LF is eaten only right after the CR
      {"a\r\n\n", {"a", "\n"}},
      {"a\n\rb\r", {"a\n\rb"}},  // a CR right after a LF stays
      {"a\n\n\rb\r", {"a\n\n\rb"}},
      {"a\n\r\rb", {"a\n\r", "b"}},  // ...but only the first one
      {"a\n\r\nb\r", {"a\n\r\nb"}},
      {"a\0b\0\r\n"s, {"ab"}},      // NUL bytes are dropped
      {"a\n\0\rb\r"s, {"a\n\rb"}},  // and do not come between a LF and a CR
      {"\0\r\n"s, {""}},
      {"ab\x1a"
       "cd\r\n",
       {"ab"}},  // byte 26 ends the last line
      {"ab\r\x1a\r\n", {"ab"}},
      {"ab\r\n\x1a", {"ab"}},
      {"\x1a"
       "ab\r\n",
       {}},
      {"\x84\x94\x81\xe1\r\n", {"\x84\x94\x81\xe1"}},  // code page 437 passes unchanged
      // Runs of NUL bytes longer than the blocks they are passed over in.
      {nuls(100) + "a" + nuls(100) + "b\r\n" + nuls(70), {"ab", ""}},
      {"a\n" + nuls(70) + "\rb\r", {"a\n\rb"}},
      {"a\n" + nuls(70) + "\r" + nuls(70) + "\rb", {"a\n\r", "b"}},
      {nuls(200) + "\x1a"
                   "b",
       {""}},
      // A LF that ends a block of text gathered from between NULs keeps the next CR.
      {"a" + nuls(1) + std::string(14, 'b') + "\n\rz\r", {"a" + std::string(14, 'b') + "\n\rz"}},
      {"a" + nuls(1) + std::string(30, 'b') + "\n\rz\r", {"a" + std::string(30, 'b') + "\n\rz"}},
      // The NUL after its CR keeps the LF from being eaten with it.
      {utf16("Zeile eins, lang genug f\x81r mehrere Bl\x94"
             "cke\r\nzwei"),
       {"Zeile eins, lang genug f\x81r mehrere Bl\x94"
        "cke",
        "\nzwei"}},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(::testing::PrintToString(test.bytes));
    OpenBytes(test.bytes);
    EXPECT_EQ(AllLines(), test.lines);
    dos::CloseFile(1);
  }
}

// Every byte that can end a run (CR, NUL, 26, and the CR after a LF that does not), at every
// offset from a run's start up to well past the first few hundred bytes.
TEST_F(LineReadingTest, FindsWhatEndsARunAtEveryOffset) {
  using namespace std::string_literals;
  const auto text = [](std::size_t length) {
    std::string run;
    for (std::size_t c = 0; c < length; ++c) run += static_cast<char>(' ' + c % 95);
    return run;
  };
  std::string bytes;
  std::vector<std::string> lines;
  for (std::size_t at = 0; at < 300; ++at) {
    const std::string x = text(at);
    bytes += x + "\r\n" + x + "\0y\r\n"s + x + "\n\ry\r\n";
    lines.insert(lines.end(), {x, x + "y", x + "\n\ry"});
  }
  OpenBytes(bytes);
  EXPECT_EQ(AllLines(), lines);
  dos::CloseFile(1);
  for (std::size_t at : {1u, 15u, 16u, 17u, 100u, 127u, 128u, 129u, 200u}) {
    SCOPED_TRACE(at);
    OpenBytes("a\r\n" + text(at) +
              "\x1a"
              "rest\r\n");
    EXPECT_EQ(AllLines(), (std::vector<std::string>{"a", text(at)}));
    dos::CloseFile(1);
  }
}

TEST_F(LineReadingTest, LinesCrossTheReadBuffersWhole) {
  const std::string first(65535, 'x');
  const std::string second(200000, 'y');
  // The CR is the last byte of the first buffer and its LF the first of the next one.
  OpenBytes(first + "\r\n" + second + "\r\n" + "z");
  EXPECT_EQ(AllLines(), (std::vector<std::string>{first, second, "z"}));
  dos::CloseFile(1);
  // A LF ending one buffer keeps the CR opening the next one in the line.
  OpenBytes(first + "\n\rz\r");
  EXPECT_EQ(AllLines(), std::vector<std::string>{first + "\n\rz"});
  dos::CloseFile(1);
  // ... also with NUL bytes on both sides of the boundary.
  OpenBytes(first.substr(100) + std::string(99, '\0') + "\n" + std::string(30, '\0') + "\rz\r");
  EXPECT_EQ(AllLines(), std::vector<std::string>{first.substr(100) + "\n\rz"});
}

TEST_F(LineReadingTest, PositionStandsAtTheNextLineAfterEachRead) {
  OpenBytes("ab\r\ncd\rx\r\n");
  EXPECT_EQ(dos::FilePosition(1), 1);
  dos::ReadLine(1);
  EXPECT_EQ(dos::FilePosition(1), 5);
  dos::ReadLine(1);
  EXPECT_EQ(dos::FilePosition(1), 8);
  dos::ReadLine(1);
  EXPECT_EQ(dos::FilePosition(1), 11);
}

TEST_F(LineReadingTest, ConsumerTakesALongLineInBoundedPieces) {
  using namespace std::string_literals;
  std::string line(300000, 'q');
  line[1000] = '\0';
  OpenBytes(line + "\r\nnext\r\n");
  RecordingConsumer consumer;
  EXPECT_TRUE(dos::ReadLine(1, consumer));
  line.erase(1000, 1);
  EXPECT_EQ(consumer.text, line);
  EXPECT_EQ(consumer.starts, 1);
  for (const auto& piece : consumer.pieces) EXPECT_LE(piece.size(), 65536u);
  EXPECT_EQ(dos::ReadLine(1), "next");
}

TEST_F(LineReadingTest, StoppedConsumerLeavesThePositionBehindItsLastPiece) {
  OpenBytes(std::string(100000, 'a') + "\r\nnext\r\n");
  RecordingConsumer consumer(1);
  EXPECT_FALSE(dos::ReadLine(1, consumer));
  ASSERT_EQ(consumer.pieces.size(), 1u);
  EXPECT_EQ(dos::FilePosition(1), 1 + static_cast<dos::FilePos>(consumer.pieces[0].size()));
  // The caller positions the file before its next read.
  dos::SetFilePosition(1, 100003);
  EXPECT_EQ(dos::ReadLine(1), "next");
}

TEST_F(LineReadingTest, ConsumerFormRaises62WithNothingLeft) {
  OpenBytes("\x1a");
  RecordingConsumer consumer;
  EXPECT_EQ(RaisedNumber([&] { dos::ReadLine(1, consumer); }), 62);
  EXPECT_EQ(consumer.starts, 0);
}

}  // namespace
