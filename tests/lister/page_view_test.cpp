/*
 * Checks what lister::ShowPage puts on the screen for a given top line and column offset, and what
 * state it leaves behind. A test loads a file through ListerRun::Load, sets the globals
 * lister::TopLine and lister::ColumnOffset and lets ShowPage draw; the file has to be loaded
 * first, since the page is read from the open file. The window covers screen rows 4 to 23 and the
 * position indicator stands on row 2.
 */
#include "lister/page_view.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/screen.h"
#include "dos/files.h"
#include "lister/state.h"
#include "lister_run.h"

namespace {

using lister_test::ListerRun;
using lister_test::NumberedLine;
using lister_test::NumberedLines;
using lister_test::Row;

// googletest builds a new fixture for each test, so each starts with a fresh ListerRun and reset
// lister state.
class ShowPageTest : public ::testing::Test {
 protected:
  // ShowPage takes its position from the globals and not from parameters, so they are set just
  // before the call.
  void Show(int top_line, int column_offset,
            lister::Highlight highlight = lister::Highlight::kNone) {
    lister::TopLine = static_cast<std::int16_t>(top_line);
    lister::ColumnOffset = static_cast<std::int16_t>(column_offset);
    lister::ShowPage(highlight);
  }
  ListerRun run;
};

TEST_F(ShowPageTest, TwentyRowsFromTheTopLineAndTheIndicator) {
  run.Load(NumberedLines(100));
  Show(37, 1);
  for (int r = 1; r <= 20; ++r) EXPECT_EQ(run.terminal.RowText(r + 3), Row(NumberedLine(36 + r)));
  EXPECT_EQ(run.terminal.Text(2, 71, 9), "00037:001");
  // The indicator fills columns 71 to 79; the blanks on both sides show that nothing longer was
  // written.
  EXPECT_EQ(run.terminal.Text(2, 70, 1), " ");
  EXPECT_EQ(run.terminal.Text(2, 80, 1), " ");
  EXPECT_EQ(run.terminal.Foreground(2, 71), 15);
  EXPECT_EQ(run.terminal.RowText(24), Row(""));  // the window stops at row 23
}

TEST_F(ShowPageTest, LastLineAloneThenBlankRowsInTheNormalColour) {
  lister::ConfigValue5 = 1;
  lister::ConfigValue7 = -1;  // colour scheme: blue page
  run.Load(NumberedLines(100));
  // Fills the whole window first, so that the second page has old text to remove below its single
  // line.
  Show(1, 1);
  Show(100, 1);
  EXPECT_EQ(run.terminal.RowText(4), Row(NumberedLine(100)));
  for (int row = 5; row <= 23; ++row) {
    ASSERT_EQ(run.terminal.RowText(row), Row("")) << row;
    // Rows without a line are painted too: foreground 7 and background 1 have to reach from the
    // first column to the last.
    ASSERT_EQ(run.terminal.Foreground(row, 1), 7);
    ASSERT_EQ(run.terminal.Background(row, 80), 1);
  }
  EXPECT_EQ(run.terminal.Background(2, 71), 1);
  EXPECT_EQ(run.terminal.Text(2, 71, 9), "00100:001");
}

TEST_F(ShowPageTest, RowTextsOfTheLinesReachTheScreen) {
  // The tab becomes eight blanks, which puts B in column 10. The form feed and the escape
  // character vanish, and a lone LF inside a line shows as a blank. The bytes above 0x7e reach the
  // screen unchanged. The literal is split where a following letter would be read as a hex digit.
  run.Load(
      "A\tB\r\nab\x0c"
      "cd\x1b"
      "ef\r\neins\nzwei\r\n\x84\xe1\x7f\r\n\r\n");
  Show(1, 1);
  EXPECT_EQ(run.terminal.RowText(4), Row("A        B"));
  EXPECT_EQ(run.terminal.Text(4, 10, 1), "B");
  EXPECT_EQ(run.terminal.RowText(5), Row("abcdef"));
  EXPECT_EQ(run.terminal.RowText(6), Row("eins zwei"));
  EXPECT_EQ(run.terminal.RowText(7), Row("\x84\xe1\x7f"));
  EXPECT_EQ(run.terminal.RowText(8), Row(""));
}

TEST_F(ShowPageTest, ColumnsFromTheOffsetAndNeverPast256) {
  std::string long_line;
  // Neighbouring characters differ and the pattern repeats only after 90, so a row shifted by a
  // single column cannot pass.
  for (int i = 0; i < 300; ++i) long_line += static_cast<char>('!' + i % 90);
  // The second line is shorter than the offset and leaves its row blank. The X of the third stands
  // in column 176, so at that offset it is the first and only character of its row.
  run.Load(long_line + "\r\nkurz\r\n" + std::string(175, '-') + "X\r\n");
  Show(1, 176);
  EXPECT_EQ(run.terminal.RowText(4), long_line.substr(175, 80));
  EXPECT_EQ(run.terminal.RowText(5), Row(""));
  EXPECT_EQ(run.terminal.RowText(6), Row("X"));
  EXPECT_EQ(run.terminal.Text(2, 71, 9), "00001:176");
  Show(1, 9);
  EXPECT_EQ(run.terminal.RowText(4), long_line.substr(8, 80));
  EXPECT_EQ(run.terminal.Text(2, 71, 9), "00001:009");
}

TEST_F(ShowPageTest, LinesAfterAVeryLongLineAreFoundAgain) {
  // The rest of a long line is skipped, not read; the next row still shows the next line.
  const std::string huge(3'000'000, 'x');
  // The second huge line has no line end, so skipping its rest has to stop at the end of the file.
  run.Load("erste\r\n" + huge + "\r\ndritte\r\n" + huge);
  Show(1, 1);
  EXPECT_EQ(run.terminal.RowText(4), Row("erste"));
  EXPECT_EQ(run.terminal.RowText(5), std::string(80, 'x'));
  EXPECT_EQ(run.terminal.RowText(6), Row("dritte"));
  EXPECT_EQ(run.terminal.RowText(7), std::string(80, 'x'));
  EXPECT_EQ(run.terminal.RowText(8), Row(""));
}

// The index stays as loaded, but the rows read on in the file as it is now: past the last
// loaded line too, and a line's rest is passed over where nothing recorded says where it ends.
TEST(ShowPageOfAChangedFile, ShowsWhatTheFileHoldsNow) {
  const std::string x300(300, 'x');
  const std::string b300(300, 'b');
  const struct {
    const char* label;
    std::string loaded;
    std::string now;
    int top_line;
    std::vector<std::string> rows;  // from row 4; the rest are blank
  } cases[] = {
      {"lines appended",
       NumberedLines(30),
       NumberedLines(30) + "ANGEFUEGT 1\r\nANGEFUEGT 2\r\n",
       30,
       {NumberedLine(30), "ANGEFUEGT 1", "ANGEFUEGT 2"}},
      {"a CR written into the last line",
       NumberedLines(30),
       NumberedLines(29) + "Zeile\r00030\r\n",
       30,
       {"Zeile", "00030"}},
      {"a long last line without its end continued",
       "erste\r\n" + x300,
       "erste\r\n" + x300 + "y\r\nneu\r\n",
       1,
       {"erste", std::string(80, 'x'), "neu"}},
      {"a long line appended",
       "eins\r\n",
       "eins\r\n" + b300 + "\r\nzwei\r\n",
       1,
       {"eins", std::string(80, 'b'), "zwei"}},
      {"cut short", NumberedLines(30), NumberedLines(2), 1, {NumberedLine(1), NumberedLine(2)}},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.label);
    ListerRun changed;
    changed.Load(test.loaded);
    const int loaded_limit = lister::LineLimit;
    // Rewrites the file under the same name while the file number from Load stays open; the index
    // is not loaded again.
    changed.WriteFile("TEXT.TXT", test.now);
    lister::TopLine = static_cast<std::int16_t>(test.top_line);
    lister::ShowPage(lister::Highlight::kNone);
    for (int row = 4; row <= 23; ++row) {
      const std::size_t at = static_cast<std::size_t>(row - 4);
      EXPECT_EQ(changed.terminal.RowText(row), Row(at < test.rows.size() ? test.rows[at] : ""))
          << "row " << row;
    }
    // Drawing lines beyond the loaded ones must not extend the index.
    EXPECT_EQ(lister::LineLimit, loaded_limit);
    EXPECT_EQ(changed.terminal.Text(2, 71, 9), lister::PositionIndicator(test.top_line, 1));
  }
}

TEST_F(ShowPageTest, HighlightWhitensTheFirstRowOnly) {
  run.Load(NumberedLines(30));
  Show(5, 1, lister::Highlight::kFirstRow);
  EXPECT_EQ(run.terminal.Foreground(4, 1), 15);
  EXPECT_EQ(run.terminal.Foreground(4, 80), 15);
  EXPECT_EQ(run.terminal.Foreground(5, 1), 7);
  // The same page is shown again without the highlight, so the colour of row 4 has to be set back
  // although its text does not change.
  Show(5, 1, lister::Highlight::kNone);
  EXPECT_EQ(run.terminal.Foreground(4, 1), 7);
}

TEST_F(ShowPageTest, WhatItLeavesBehind) {
  run.Load(NumberedLines(30));
  // Puts the cursor away from row 2, column 1, so that finding it there afterwards is the work of
  // ShowPage.
  console::MoveCursor(12, 40, 1);
  Show(3, 1);
  const console::Screen& screen = console::CurrentScreen();
  EXPECT_EQ(screen.window_top, 2);
  EXPECT_EQ(screen.window_bottom, 24);
  EXPECT_EQ(run.terminal.CursorRow(), 2);
  EXPECT_EQ(run.terminal.CursorColumn(), 1);
  EXPECT_TRUE(run.terminal.CursorVisible());  // visibility unchanged
  EXPECT_EQ(screen.attribute, 0x0f);
  EXPECT_EQ(run.terminal.MouseVisibility(), 0);
  // The read position stands after the last line read.
  EXPECT_EQ(dos::ReadLine(lister::FileNumber), NumberedLine(23));
}

// Both numbers are padded with zeros to a fixed width of nine characters in all. The last example
// has the largest loadable line number and the largest offset, which still fit.
TEST(PositionIndicator, FiveAndThreeDigits) {
  EXPECT_EQ(lister::PositionIndicator(1, 1), "00001:001");
  EXPECT_EQ(lister::PositionIndicator(123, 9), "00123:009");
  EXPECT_EQ(lister::PositionIndicator(32766, 176), "32766:176");
}

}  // namespace
