/*
 * Checks how a line that arrives in pieces becomes a row text of exactly 256 characters. Start
 * begins a line, Take adds each piece and returns false once the row is full so that the reader
 * can stop, and Complete delivers the text padded with blanks.
 */
#include "lister/row_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using lister::RowTextBuilder;

struct RowCase {
  const char* name;
  std::vector<std::string> pieces;
  std::string row_start;  // the row text begins so, blanks follow to 256
};

void PrintTo(const RowCase& c, std::ostream* out) { *out << c.name; }

class RowTextRules : public ::testing::TestWithParam<RowCase> {};

TEST_P(RowTextRules, BuildsTheRowFromTheLine) {
  const RowCase& c = GetParam();
  RowTextBuilder builder;
  builder.Start();
  // The result of Take can be ignored here, as no case in the table fills the row.
  for (const std::string& piece : c.pieces) builder.Take(piece);
  std::string expected = c.row_start;
  expected.resize(256, ' ');
  EXPECT_EQ(builder.Complete(), expected);
}

// Some literals are split because a hex escape swallows any hex digits after it: "\x0c" followed
// directly by "cd" would be read as one escape. In the long case the 11 blanks are 8 for the TAB
// and one each for LF, VT and the real blank.
INSTANTIATE_TEST_SUITE_P(
    Table, RowTextRules,
    ::testing::Values(
        RowCase{"Plain", {"Hallo"}, "Hallo"},
        RowCase{"TabIsEightBlanksWhereverItStands", {"A\tB"}, "A        B"},
        RowCase{"LfAndVtAreOneBlank", {"a\nb\vc"}, "a b c"},
        RowCase{"FormFeedAndEscapeAreDropped",
                {"ab\x0c"
                 "cd\x1b"
                 "ef"},
                "abcdef"},
        RowCase{"OtherControlsAreDropped",
                {"\x01\x07x\x08\x0d\x1f"
                 "y"},
                "xy"},
        RowCase{"HighBytesAndDelKeepTheirCodes", {"\x7f\x80\x84\xe1\xff"}, "\x7f\x80\x84\xe1\xff"},
        RowCase{"PiecesJoin", {"Zei", "\t", "le"}, "Zei        le"},
        RowCase{"EmptyLineIsBlank", {}, ""},
        // Runs of dropped bytes longer than the blocks they are passed over in, ending at each
        // kind of byte that shows.
        RowCase{"LongRunsOfControlsAreDropped",
                {std::string(100, '\x01') + "a" + std::string(33, '\x1f') + "\t" +
                 std::string(17, '\x0c') + "\n" + std::string(16, '\x08') + "\v" +
                 std::string(15, '\x1b') + " " + std::string(40, '\x0d') + "\x80"},
                "a" + std::string(8 + 1 + 1 + 1, ' ') + "\x80"},
        RowCase{
            "ControlsToThePieceEnd", {std::string(70, '\x02'), "x", std::string(5, '\x02')}, "x"}),
    [](const auto& test) { return std::string(test.param.name); });

TEST(RowText, CutsAtTwoHundredFiftySixAndStopsTheRead) {
  RowTextBuilder builder;
  builder.Start();
  EXPECT_TRUE(builder.Take(std::string(250, 'a')));
  // A TAB that crosses the limit is cut as well.
  EXPECT_FALSE(builder.Take("bcdef\tg"));
  // 250 + 5 characters leave one column, so the TAB gives a single blank and the g is lost.
  EXPECT_EQ(builder.Complete(), std::string(250, 'a') + "bcdef ");
}

TEST(RowText, ControlCharactersDoNotCountTowardsTheLimit) {
  RowTextBuilder builder;
  builder.Start();
  // The 40 form feeds take no room: the row stands at 255, z fills the last place and y is cut.
  EXPECT_TRUE(builder.Take(std::string(255, 'a') + std::string(40, '\x0c')));
  EXPECT_FALSE(builder.Take("zy"));
  EXPECT_EQ(builder.Complete(), std::string(255, 'a') + "z");
}

TEST(RowText, StartForgetsAnEarlierAttempt) {
  // A retried read starts the line again.
  RowTextBuilder builder;
  builder.Start();
  builder.Take("halb gelesen");
  builder.Start();
  builder.Take("neu");
  // The fourth character matters: clearing only the position but not the text would leave the b of
  // "halb" there.
  EXPECT_EQ(builder.Complete().substr(0, 4), "neu ");
}

}  // namespace
