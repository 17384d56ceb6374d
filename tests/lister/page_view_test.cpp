#include "lister/page_view.h"

#include <gtest/gtest.h>

#include <string>

#include "console/screen.h"
#include "dos/files.h"
#include "lister/state.h"
#include "lister_run.h"

namespace {

using lister_test::ListerRun;
using lister_test::NumberedLine;
using lister_test::NumberedLines;
using lister_test::Row;

class ShowPageTest : public ::testing::Test {
 protected:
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
  EXPECT_EQ(run.terminal.Text(2, 70, 1), " ");
  EXPECT_EQ(run.terminal.Text(2, 80, 1), " ");
  EXPECT_EQ(run.terminal.Foreground(2, 71), 15);
  EXPECT_EQ(run.terminal.RowText(24), Row(""));  // the window stops at row 23
}

TEST_F(ShowPageTest, LastLineAloneThenBlankRowsInTheNormalColour) {
  lister::ConfigValue5 = 1;
  lister::ConfigValue7 = -1;  // colour scheme: blue page
  run.Load(NumberedLines(100));
  Show(1, 1);
  Show(100, 1);
  EXPECT_EQ(run.terminal.RowText(4), Row(NumberedLine(100)));
  for (int row = 5; row <= 23; ++row) {
    ASSERT_EQ(run.terminal.RowText(row), Row("")) << row;
    ASSERT_EQ(run.terminal.Foreground(row, 1), 7);
    ASSERT_EQ(run.terminal.Background(row, 80), 1);
  }
  EXPECT_EQ(run.terminal.Background(2, 71), 1);
  EXPECT_EQ(run.terminal.Text(2, 71, 9), "00100:001");
}

TEST_F(ShowPageTest, RowTextsOfTheLinesReachTheScreen) {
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
  for (int i = 0; i < 300; ++i) long_line += static_cast<char>('!' + i % 90);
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
  run.Load("erste\r\n" + huge + "\r\ndritte\r\n" + huge);
  Show(1, 1);
  EXPECT_EQ(run.terminal.RowText(4), Row("erste"));
  EXPECT_EQ(run.terminal.RowText(5), std::string(80, 'x'));
  EXPECT_EQ(run.terminal.RowText(6), Row("dritte"));
  EXPECT_EQ(run.terminal.RowText(7), std::string(80, 'x'));
  EXPECT_EQ(run.terminal.RowText(8), Row(""));
}

TEST_F(ShowPageTest, HighlightWhitensTheFirstRowOnly) {
  run.Load(NumberedLines(30));
  Show(5, 1, lister::Highlight::kFirstRow);
  EXPECT_EQ(run.terminal.Foreground(4, 1), 15);
  EXPECT_EQ(run.terminal.Foreground(4, 80), 15);
  EXPECT_EQ(run.terminal.Foreground(5, 1), 7);
  Show(5, 1, lister::Highlight::kNone);
  EXPECT_EQ(run.terminal.Foreground(4, 1), 7);
}

TEST_F(ShowPageTest, WhatItLeavesBehind) {
  run.Load(NumberedLines(30));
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

TEST(PositionIndicator, FiveAndThreeDigits) {
  EXPECT_EQ(lister::PositionIndicator(1, 1), "00001:001");
  EXPECT_EQ(lister::PositionIndicator(123, 9), "00123:009");
  EXPECT_EQ(lister::PositionIndicator(32766, 176), "32766:176");
}

}  // namespace
