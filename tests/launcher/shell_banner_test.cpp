/*
 * Checks the shell banner's column arithmetic on its own, then the whole banner as drawn on a
 * virtual terminal: text, colours and final cursor position. The terminal object is handed to no
 * call; console output reaches it through shared state.
 */
#include "launcher/shell_banner.h"

#include <gtest/gtest.h>

#include <string>

#include "dos/codepage437.h"
#include "support/virtual_terminal.h"

namespace {

using dos::operator""_cp437;

TEST(CentredColumn, RoundsAHalfToTheEvenNeighbour) {
  struct Case {
    int length;
    int column;
  };
  // The expected column is (80 - length) / 2, with halves going to the even side: length 1 gives
  // 39.5 and so 40, length 3 gives 38.5 and so 38.
  for (const Case& c : {Case{36, 22}, Case{38, 21}, Case{0, 40}, Case{1, 40}, Case{3, 38},
                        Case{13, 34}, Case{35, 22}, Case{37, 22}}) {
    EXPECT_EQ(launcher::CentredColumn(c.length), c.column) << "length " << c.length;
  }
}

TEST(ShellBanner, TitleAndHintCentredAboveThePromptRow) {
  console::VirtualTerminal terminal;
  // Something on the screen before: the banner starts from a cleared screen.
  console::MoveCursor(5, 10);
  console::WriteText("left over"_cp437);

  launcher::ShowShellBanner();

  const std::string title = dos::Cp437("PC-ZEITOMAT Version 1.00 ∙ DOS-Shell");
  const std::string hint = dos::Cp437("EXIT <EINGABE> = Zurück zu PC-ZEITOMAT");
  // In code page 437 each character is one byte, so size() counts screen columns; the paddings
  // below add up to 80 only with these lengths (21 + 36 + 23).
  ASSERT_EQ(title.size(), 36u);
  ASSERT_EQ(hint.size(), 38u);
  const std::string blank_row(80, ' ');

  EXPECT_EQ(terminal.RowText(1), std::string(21, ' ') + title + std::string(23, ' '));
  EXPECT_EQ(terminal.RowText(3), std::string(20, ' ') + hint + std::string(22, ' '));
  for (int row : {2, 4, 5, 6, 7, 25}) EXPECT_EQ(terminal.RowText(row), blank_row) << row;

  for (int column = 22; column < 22 + 36; ++column) {
    EXPECT_EQ(terminal.Foreground(1, column), 15) << column;
    EXPECT_EQ(terminal.Background(1, column), 0) << column;
  }
  for (int column = 21; column < 21 + 38; ++column) {
    EXPECT_EQ(terminal.Foreground(3, column), 7) << column;
    EXPECT_EQ(terminal.Background(3, column), 0) << column;
  }
  // This cell held the start of the earlier text.
  EXPECT_EQ(terminal.Foreground(5, 10), 7);
  EXPECT_EQ(terminal.Background(5, 10), 0);

  EXPECT_EQ(terminal.CursorRow(), 7);
  EXPECT_EQ(terminal.CursorColumn(), 1);
}

}  // namespace
