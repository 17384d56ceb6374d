/*
 * Checks how loading a file records the start of each line, and that positioning by this index
 * agrees with reading straight through. ListerRun::Load writes the bytes to a file, opens it as
 * lister::FileNumber and fills lister::LineIndex and lister::LineLimit; RaisedNumber turns a
 * failure during loading into its number, with 0 for success. Positions and line numbers count
 * from 1, and LineLimit is one more than the number of lines.
 */
#include "lister/line_index.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dos/files.h"
#include "lister/state.h"
#include "lister_run.h"
#include "support/raised_number.h"

namespace {

using lister_test::ListerRun;
using lister_test::NumberedLines;
using zmt_test::RaisedNumber;

struct IndexCase {
  const char* name;
  std::string bytes;
  std::vector<dos::FilePos> starts;  // entries 1 to LineLimit - 1
};

// Names the case in googletest's messages.
void PrintTo(const IndexCase& c, std::ostream* out) { *out << c.name; }

class LineIndexRules : public ::testing::TestWithParam<IndexCase> {};

TEST_P(LineIndexRules, RecordsWhereEveryLineStarts) {
  const IndexCase& c = GetParam();
  ListerRun run;
  ASSERT_EQ(RaisedNumber([&] { run.Load(c.bytes); }), 0);
  ASSERT_EQ(lister::LineLimit, static_cast<int>(c.starts.size()) + 1);
  // The index counts lines from 1, the expected vector from 0.
  for (std::size_t n = 1; n <= c.starts.size(); ++n)
    EXPECT_EQ(lister::LineIndex[n], c.starts[n - 1]);
  // The entry at LineLimit itself stays 0, so it must not be taken for the start of a line.
  EXPECT_EQ(lister::LineIndex[c.starts.size() + 1], 0);
  EXPECT_TRUE(dos::AtEndOfFile(lister::FileNumber));
}

// A CR ends a line, and an LF directly after it belongs to the same line end: in "a\r\nb" the b is
// byte 4, while in "a\rb" it is byte 3. The literal with Ctrl-Z is split because the c after it
// would otherwise be read as another hex digit.
INSTANTIATE_TEST_SUITE_P(
    Table, LineIndexRules,
    ::testing::Values(IndexCase{"OneLineWithoutLineEnd", "abc", {1}},
                      IndexCase{"LineEndAtTheEndStartsNoLine", "a\r\nb\r\n", {1, 4}},
                      IndexCase{"LastLineWithoutLineEndCounts", "a\r\nb", {1, 4}},
                      IndexCase{"EmptyLinesCount", "\r\n\r\nx\r\n", {1, 3, 5}},
                      IndexCase{"CrAloneEndsALine", "a\rb", {1, 3}},
                      IndexCase{"LfAloneIsInsideTheLine", "a\nb\nc\n", {1}},
                      IndexCase{"CtrlZEndsTheData",
                                "a\r\nb\x1a"
                                "c\r\nd\r\n",
                                {1, 4}},
                      IndexCase{"OnlyALineEnd", "\r\n", {1}}),
    [](const auto& test) { return std::string(test.param.name); });

// A file counts as empty when Ctrl-Z is its first byte, whatever follows it.
TEST(LineIndex, EmptyFilesRaise62) {
  for (const char* bytes : {"", "\x1a",
                            "\x1a"
                            "Text danach\r\n"}) {
    ListerRun run;
    EXPECT_EQ(RaisedNumber([&] { run.Load(bytes); }), 62) << "bytes: " << bytes;
  }
}

TEST(LineIndex, At32766LinesTheFileStillLoads) {
  ListerRun run;
  ASSERT_EQ(RaisedNumber([&] { run.Load(NumberedLines(32766)); }), 0);
  EXPECT_EQ(lister::LineLimit, 32767);
  EXPECT_EQ(lister::LineIndex[32766], 32765 * 13 + 1);
  EXPECT_EQ(lister::LineIndex[32767], 0);
  EXPECT_EQ(lister::EndPosition, 32766 * 13 + 1);
}

// One line more would need a LineLimit of 32768, which is beyond the signed 16-bit range.
TEST(LineIndex, At32767LinesOrMoreRaises255) {
  for (const int lines : {32767, 32800}) {
    ListerRun run;
    EXPECT_EQ(RaisedNumber([&] { run.Load(NumberedLines(lines)); }), 255) << lines;
  }
  // The last line without a line end counts too.
  ListerRun run;
  EXPECT_EQ(RaisedNumber([&] { run.Load(NumberedLines(32766) + "x"); }), 255);
}

TEST(LineIndex, PositioningReadsTheSameLinesAsReadingFromTheStart) {
  ListerRun run;
  // The four lines start at bytes 1, 7, 14 and 16. The second contains a lone LF, and the third is
  // the empty one between the two CRs.
  ASSERT_EQ(RaisedNumber([&] { run.Load("eins\r\nzwei\n!\r\r\ndrei\x1a"); }), 0);
  ASSERT_EQ(lister::LineLimit, 5);
  const std::vector<std::string> lines{"eins", "zwei\n!", "", "drei"};
  for (int n = 1; n <= 4; ++n) {
    const auto at = static_cast<std::size_t>(n);
    lister::PositionAtLine(n);
    EXPECT_EQ(dos::ReadLine(lister::FileNumber), lines[at - 1]) << n;
    // Moving past line n must leave the file where the next read gives line n + 1, also when the
    // line just passed is empty.
    lister::PositionAfterLine(n, lister::LineStart(n));
    if (n < 4) {
      EXPECT_EQ(dos::ReadLine(lister::FileNumber), lines[at]) << n;
    }
  }
  // After the last line only Ctrl-Z is left, and that has to count as the end of the file.
  lister::PositionAfterLine(4, lister::LineStart(4));
  EXPECT_TRUE(dos::AtEndOfFile(lister::FileNumber));
}

}  // namespace
