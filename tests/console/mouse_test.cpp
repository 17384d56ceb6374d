/*
 * Tests the mouse at two levels. The first tests call the driver functions on a virtual terminal,
 * where MouseReset must come before MouseStatus reports anything and positions count in units of 8
 * per cell, starting at 0. The later ones put reports straight into a MouseButtons object and read
 * it with Take, without a terminal. They check how presses and releases that arrive between two
 * reads are spread over successive states, so that a program which only polls misses no click.
 */
#include "console/mouse.h"

#include <gtest/gtest.h>

#include <cmath>

#include "console/input/mouse_buttons.h"
#include "support/virtual_terminal.h"

namespace {

using console::MouseButton;
using console::MouseButtons;
using console::MouseReport;
using Kind = MouseReport::Kind;

// The variables live on between reads, so a test can see whether MouseStatus left them alone.
struct Status {
  std::int16_t left = 0, right = 0, x = 0, y = 0;
  void Read() { console::MouseStatus(left, right, x, y); }
};

TEST(MouseDriverTest, WithoutDriverNothingChangesTheCallersVariables) {
  console::VirtualTerminal terminal(/*with_mouse=*/false);
  EXPECT_EQ(console::MousePresent(), 0);
  console::MouseReset();
  EXPECT_EQ(console::MousePresent(), 0);
  terminal.MousePress(0, 5, 5);
  // Four different values, so that a stray write or a swap of two variables shows.
  Status status{7, 8, 9, 10};
  status.Read();
  status.Read();
  EXPECT_EQ(status.left, 7);
  EXPECT_EQ(status.right, 8);
  EXPECT_EQ(status.x, 9);
  EXPECT_EQ(status.y, 10);
}

TEST(MouseDriverTest, BeforeResetTheDriverIsAbsent) {
  console::VirtualTerminal terminal;
  terminal.MousePress(0, 5, 5);
  Status status{0, 0, 3, 3};
  status.Read();
  // The 3 survives although a press is waiting: without MouseReset the status call writes nothing.
  EXPECT_EQ(status.x, 3);
  console::MouseReset();
  EXPECT_EQ(console::MousePresent(), -1);
}

TEST(MouseDriverTest, ButtonsAndPositionInDriverUnits) {
  console::VirtualTerminal terminal;
  console::MouseReset();
  Status status;
  terminal.MousePress(0, 25, 80);
  terminal.MousePress(1, 25, 80);
  // Takes in the left press alone; the right one waits for the next read.
  status.Read();
  EXPECT_EQ(status.left, 1);
  EXPECT_EQ(status.right, 0);  // one script event per status
  status.Read();
  EXPECT_EQ(status.left, 1);
  EXPECT_EQ(status.right, 1);
  // Column 80 gives (80 - 1) * 8 = 632, and row 25 gives (25 - 1) * 8 = 192.
  EXPECT_EQ(status.x, 632);
  EXPECT_EQ(status.y, 192);
  terminal.MouseRelease(0, 1, 1);
  terminal.MouseRelease(1, 1, 1);
  terminal.MousePress(2, 1, 1);
  // Three events are waiting and each read takes one, so fewer reads would leave the last ones
  // unseen.
  for (int i = 0; i < 3; ++i) status.Read();
  EXPECT_EQ(status.left, 0);
  EXPECT_EQ(status.right, 0);  // the middle button is never seen
  EXPECT_EQ(status.x, 0);
  EXPECT_EQ(status.y, 0);
}

TEST(MouseDriverTest, VisibilityCounterNeverRisesAboveZero) {
  console::VirtualTerminal terminal;
  console::MouseReset();
  EXPECT_EQ(terminal.MouseVisibility(), -1);  // hidden after a reset
  console::MouseShow();
  console::MouseShow();
  // The second show is lost, not saved up: the counter stays at 0.
  EXPECT_EQ(terminal.MouseVisibility(), 0);
  console::MouseHide();
  console::MouseHide();
  console::MouseShow();
  // Two hides went from 0 to -2 and one show brings back only one step, so hides and shows must be
  // paired.
  EXPECT_EQ(terminal.MouseVisibility(), -1);
}

TEST(MouseDriverTest, SetPositionMovesTheReportedPosition) {
  console::VirtualTerminal terminal;
  console::MouseReset();
  std::int16_t x = 80, y = 96;
  console::MouseSetPosition(x, y);
  Status status;
  status.Read();
  // The position comes back in the same units it was set in: 80 is cell 11, 96 is cell 13.
  EXPECT_EQ(status.x, 80);
  EXPECT_EQ(status.y, 96);
}

TEST(MouseDriverTest, CellUnderTheMouseRoundsHalfToEven) {
  // A cell is units / 8 + 1. The halves decide the rule: 4 gives 1.5 and 12 gives 2.5, both
  // rounded to 2, while 20 gives 3.5 and becomes 4.
  struct Case {
    std::int16_t units, cell;
  } cases[] = {{0, 1}, {8, 2}, {192, 25}, {632, 80}, {4, 2}, {12, 2}, {20, 4}, {3, 1}, {5, 2}};
  for (const Case& c : cases) EXPECT_EQ(console::MouseCell(c.units), c.cell) << c.units;
  // Every position, negative ones too, against the rounding of the floating-point unit.
  for (int units = -32768; units <= 32767; ++units) {
    // Dividing by 8.0 is exact in binary, so halves stay true halves, and nearbyint rounds them to
    // even in the default rounding mode. The counter is an int because a 16-bit one could never
    // pass 32767 to end the loop.
    ASSERT_EQ(console::MouseCell(static_cast<std::int16_t>(units)), std::nearbyint(units / 8.0 + 1))
        << units;
  }
}

// The held-state rules, fed as reports arrive from a terminal.
class MouseButtonsTest : public ::testing::Test {
 protected:
  MouseButtons buttons;
  // The default cell serves tests that look at the buttons alone.
  void Add(Kind kind, MouseButton button, int row = 3, int column = 4) {
    buttons.Add(MouseReport{kind, button, row, column});
  }
};

TEST_F(MouseButtonsTest, PressAndReleaseTogetherAreSeenAsAPressFirst) {
  Add(Kind::Press, MouseButton::Left, 25, 10);
  Add(Kind::Release, MouseButton::Left, 25, 10);
  auto state = buttons.Take();
  EXPECT_TRUE(state.left);
  EXPECT_EQ(state.row, 25);
  EXPECT_EQ(state.column, 10);
  // The release was held back for this second read; had both been applied at once, the click would
  // never have been seen.
  EXPECT_FALSE(buttons.Take().left);
}

TEST_F(MouseButtonsTest, PressStaysDownUntilItsRelease) {
  Add(Kind::Press, MouseButton::Right);
  EXPECT_TRUE(buttons.Take().right);
  Add(Kind::Motion, MouseButton::Right, 7, 8);
  auto state = buttons.Take();
  EXPECT_TRUE(state.right);
  EXPECT_EQ(state.row, 7);
  // No report came since the last read, yet the button is still down: reading does not use up a
  // press.
  EXPECT_TRUE(buttons.Take().right);
  Add(Kind::Release, MouseButton::Right, 7, 9);
  state = buttons.Take();
  EXPECT_FALSE(state.right);
  EXPECT_EQ(state.column, 9);
}

TEST_F(MouseButtonsTest, TwoClicksBetweenStatusesAreEachSeenWithAnUpBetween) {
  Add(Kind::Press, MouseButton::Left, 1, 1);
  Add(Kind::Release, MouseButton::Left, 1, 1);
  Add(Kind::Press, MouseButton::Left, 2, 2);
  Add(Kind::Release, MouseButton::Left, 2, 2);
  EXPECT_TRUE(buttons.Take().left);
  // The up between the clicks must be seen, or a polling program would take them for one long
  // press.
  EXPECT_FALSE(buttons.Take().left);
  auto second = buttons.Take();
  EXPECT_TRUE(second.left);
  EXPECT_EQ(second.row, 2);
  EXPECT_FALSE(buttons.Take().left);
}

TEST_F(MouseButtonsTest, BothButtonsClickedTogether) {
  Add(Kind::Press, MouseButton::Left);
  Add(Kind::Press, MouseButton::Right);
  Add(Kind::Release, MouseButton::Left);
  Add(Kind::Release, MouseButton::Right);
  auto state = buttons.Take();
  // Presses of different buttons share one state, so four reports come out as two reads: both
  // down, then both up.
  EXPECT_TRUE(state.left && state.right);
  state = buttons.Take();
  EXPECT_FALSE(state.left || state.right);
}

TEST_F(MouseButtonsTest, MiddleButtonOnlyMovesThePosition) {
  Add(Kind::Press, MouseButton::Middle, 9, 9);
  auto state = buttons.Take();
  EXPECT_FALSE(state.left);
  EXPECT_FALSE(state.right);
  // The press still counts as a movement to its cell.
  EXPECT_EQ(state.row, 9);
}

TEST_F(MouseButtonsTest, AFloodOfMotionStaysBoundedAndKeepsTheClick) {
  Add(Kind::Press, MouseButton::Left, 1, 1);
  // The remainders keep the positions within rows 1 to 25 and columns 1 to 80.
  for (int i = 0; i < 10000; ++i) Add(Kind::Motion, MouseButton::Left, 1 + i % 25, 1 + i % 80);
  Add(Kind::Release, MouseButton::Left, 5, 5);
  EXPECT_TRUE(buttons.Take().left);
  // The release shows at the very next read, so the 10000 motions must not take up a read each.
  EXPECT_FALSE(buttons.Take().left);
}

}  // namespace
