/*
 * Writes through the console's output functions and reads the outcome back from a virtual
 * terminal: characters, attributes, cursor and bells. The console functions are free functions
 * that share one current screen, its text window, colours and cursor, so within a test each call
 * starts from what the calls before it left. Most tests set a window or colours, place the cursor,
 * write, and then check both what changed and what had to stay. The last two install a failure
 * handler and check how a bad argument is refused.
 */
#include "console/screen.h"

#include <gtest/gtest.h>

#include <string>

#include "dos/failure.h"
#include "support/virtual_terminal.h"

namespace {

using dos::operator""_cp437;

using console::VirtualTerminal;

class ScreenTest : public ::testing::Test {
 protected:
  // GoogleTest builds a new fixture for each test, so each test also gets its own terminal and
  // nothing written by one test is left for the next.
  VirtualTerminal terminal;

  // Fills rows 1 to 25 with one letter each ('A' on row 1), colours left as they are.
  void FillRows() {
    // The full window makes rows 1 to 25 valid targets for MoveCursor, whatever window was set
    // before; a row above the window would raise error 5.
    console::SetTextWindow();
    for (int row = 1; row <= 25; ++row) {
      console::MoveCursor(row, 1);
      // Exactly 80 characters fill a row without moving on to the next, so even row 25 can be
      // filled without a scroll. Row 1 gets 'A', row 24 'X' and row 25 'Y'.
      console::WriteText(
          dos::Cp437Text::FromBytes(std::string(80, static_cast<char>('A' + row - 1))));
    }
    // This also moves the cursor to row 1, column 1, so a test must place the cursor after
    // filling, not before.
    console::SetTextWindow(1, 24);
  }

  // Column 1 stands for the whole row, which holds only while the test has not written over that
  // column.
  char RowLetter(int row) const { return terminal.RowText(row)[0]; }
};

TEST_F(ScreenTest, StartsBlankInLightGreyOnBlackWithHiddenCursorAndWindowOneTo24) {
  EXPECT_EQ(terminal.RowText(1), std::string(80, ' '));
  EXPECT_EQ(terminal.Attribute(25, 80), 0x07);
  EXPECT_FALSE(terminal.CursorVisible());
  EXPECT_EQ(console::CurrentScreen().window_top, 1);
  EXPECT_EQ(console::CurrentScreen().window_bottom, 24);
}

TEST_F(ScreenTest, ColoursMakeTheAttribute) {
  // The attribute has the foreground in its low four bits, the background in the next three and
  // blinking in the top bit. Foreground 20 on 3 gives 0x80 + 0x30 + 4 = 0xB4; 31 on 9 gives 0x80 +
  // 0x10 + 15 = 0x9F.
  struct Case {
    int foreground, background;
    std::uint8_t attribute;
  } cases[] = {
      {7, 0, 0x07},  {15, 1, 0x1F}, {0, 7, 0x70}, {0, 15, 0x70},  // background shows modulo 8
      {20, 3, 0xB4},                                              // 16-31: blinking foreground - 16
      {31, 9, 0x9F},
  };
  for (const Case& c : cases) {
    console::SetColours(c.foreground, c.background);
    console::MoveCursor(1, 1);
    console::WriteText("x"_cp437);
    EXPECT_EQ(terminal.Attribute(1, 1), c.attribute) << c.foreground << "," << c.background;
  }
}

TEST_F(ScreenTest, WriteTextShowsArrowsAndSkipsOtherControlCodes) {
  console::MoveCursor(5, 10);
  console::WriteText(
      dos::Cp437Text::FromBytes(std::string("a\x18\x19\x1A\x1B\r\n\x07\tb\x7F\xF9", 12)));
  // The literal is split because "\x1Bb" would be read as one hexadecimal escape. Eight of the
  // twelve bytes are shown; CR, LF, BEL and TAB leave no gap, so the cursor goes from column 10 to
  // 18.
  EXPECT_EQ(terminal.Text(5, 10, 8), std::string("a\x18\x19\x1A\x1B"
                                                 "b\x7F\xF9"));
  EXPECT_EQ(terminal.CursorColumn(), 18);
  EXPECT_EQ(terminal.Bells(), 0);
}

TEST_F(ScreenTest, FullRowOn25DoesNotScroll) {
  FillRows();
  console::MoveCursor(25, 1);
  console::WriteText(dos::Cp437Text::FromBytes(std::string(80, '*')));
  EXPECT_EQ(terminal.RowText(25), std::string(80, '*'));
  for (int row = 1; row <= 24; ++row) EXPECT_EQ(RowLetter(row), 'A' + row - 1) << row;
  EXPECT_EQ(terminal.CursorRow(), 25);
  // The cursor stays on column 80 after the last character: the wrap waits until another character
  // comes, and that is what keeps the screen from scrolling here.
  EXPECT_EQ(terminal.CursorColumn(), 80);
}

TEST_F(ScreenTest, CharacterAfterColumn80WrapsToTheNextRow) {
  console::MoveCursor(3, 79);
  console::WriteText("xyz"_cp437);
  EXPECT_EQ(terminal.Text(3, 79, 2), "xy");
  EXPECT_EQ(terminal.Text(4, 1, 1), "z");
  EXPECT_EQ(terminal.CursorRow(), 4);
  EXPECT_EQ(terminal.CursorColumn(), 2);
}

TEST_F(ScreenTest, LineEndOnWindowBottomScrollsTheWindowOnly) {
  FillRows();
  console::SetTextWindow(2, 24);
  console::SetColours(14, 1);
  console::MoveCursor(24, 1);
  console::WriteLine("new"_cp437);
  EXPECT_EQ(RowLetter(1), 'A');
  // Each row of the window takes the letter of the row below it: row 2 now shows 'C', which is 'A'
  // + 2, and row 22 shows 'W'.
  for (int row = 2; row <= 22; ++row) EXPECT_EQ(RowLetter(row), 'A' + row) << row;
  // The text went to row 24 before the scroll and moved up with it; the 'X' is what was left of
  // that row's old letters.
  EXPECT_EQ(terminal.Text(23, 1, 4), "newX");
  EXPECT_EQ(terminal.RowText(24), std::string(80, ' '));
  // The row that scrolls in takes the current colours, 14 on 1, not those of the rows around it.
  EXPECT_EQ(terminal.Attribute(24, 1), 0x1E);
  EXPECT_EQ(RowLetter(25), 'Y');
  EXPECT_EQ(terminal.CursorRow(), 24);
  EXPECT_EQ(terminal.CursorColumn(), 1);
}

TEST_F(ScreenTest, LineEndOnRow25BelowTheWindowScrollsTheWindow) {
  FillRows();
  console::MoveCursor(25, 1);
  // Row 25 lies outside the window 1 to 24 that FillRows leaves. The line end therefore scrolls
  // rows 1 to 24, keeps row 25 with its new 'z', and puts the cursor back on the window's bottom
  // row.
  console::WriteLine("z"_cp437);
  EXPECT_EQ(RowLetter(1), 'B');
  EXPECT_EQ(RowLetter(23), 'X');
  EXPECT_EQ(terminal.RowText(24), std::string(80, ' '));
  EXPECT_EQ(terminal.Text(25, 1, 2), "zY");
  EXPECT_EQ(terminal.CursorRow(), 24);
}

TEST_F(ScreenTest, LineEndAfterExactly80CharactersAdvancesOneRow) {
  console::MoveCursor(3, 1);
  console::WriteLine(dos::Cp437Text::FromBytes(std::string(80, 'x')));
  // The full row has left the wrap waiting. The line end must use it up rather than add to it, or
  // the cursor would land on row 5 with an empty row between.
  EXPECT_EQ(terminal.CursorRow(), 4);
  EXPECT_EQ(terminal.CursorColumn(), 1);
  EXPECT_EQ(terminal.RowText(4), std::string(80, ' '));
}

TEST_F(ScreenTest, LineEndInsideTheWindowMovesDown) {
  console::MoveCursor(6, 1);
  console::WriteLine(""_cp437);
  EXPECT_EQ(terminal.CursorRow(), 7);
  EXPECT_EQ(terminal.CursorColumn(), 1);
}

TEST_F(ScreenTest, ClearScreenBlanksWindowAndRow25InCurrentColours) {
  FillRows();
  console::SetTextWindow(1, 20);
  console::SetColours(7, 1);
  console::MoveCursor(10, 10);
  console::ClearScreen();
  EXPECT_EQ(terminal.RowText(1), std::string(80, ' '));
  EXPECT_EQ(terminal.Attribute(20, 80), 0x17);
  // Rows 21 to 24 lie between the window and row 25 and must keep their letters.
  EXPECT_EQ(RowLetter(21), 'U');
  EXPECT_EQ(RowLetter(24), 'X');
  EXPECT_EQ(terminal.RowText(25), std::string(80, ' '));
  EXPECT_EQ(terminal.Attribute(25, 1), 0x17);
  EXPECT_EQ(terminal.CursorRow(), 1);
  EXPECT_EQ(terminal.CursorColumn(), 1);
}

TEST_F(ScreenTest, SetTextWindowMovesTheCursorToItsTopRow) {
  console::MoveCursor(12, 40);
  console::SetTextWindow(5, 9);
  EXPECT_EQ(terminal.CursorRow(), 5);
  EXPECT_EQ(terminal.CursorColumn(), 1);
  // Without arguments the window is the whole screen, rows 1 to 25.
  console::SetTextWindow();
  EXPECT_EQ(console::CurrentScreen().window_bottom, 25);
  EXPECT_EQ(terminal.CursorRow(), 1);
}

TEST_F(ScreenTest, MoveCursorVisibilityIsOptional) {
  console::MoveCursor(2, 3, 1);
  console::MoveCursor(4, 5);
  EXPECT_TRUE(terminal.CursorVisible());
  console::MoveCursor(4, 5, 0);
  EXPECT_FALSE(terminal.CursorVisible());
  EXPECT_EQ(terminal.CursorRow(), 4);
  EXPECT_EQ(terminal.CursorColumn(), 5);
}

TEST_F(ScreenTest, NumbersHaveALeadingSignPlace) {
  EXPECT_EQ(console::NumberToText(5).bytes(), " 5");
  EXPECT_EQ(console::NumberToText(-12).bytes(), "-12");
  EXPECT_EQ(console::NumberToText(0).bytes(), " 0");
  // The smallest int is written as a difference because 2147483648 alone does not fit an int. It
  // also catches a conversion that negates the value first.
  EXPECT_EQ(console::NumberToText(-2147483647 - 1).bytes(), "-2147483648");
  console::MoveCursor(1, 1);
  console::WriteNumber(-7);
  console::WriteNumber(42);
  // WriteNumber adds a space after the number: "-7 " and " 42 " make seven characters, so the
  // cursor stands on column 8.
  EXPECT_EQ(terminal.Text(1, 1, 8), "-7  42  ");
  EXPECT_EQ(terminal.CursorColumn(), 8);
}

TEST_F(ScreenTest, BeepRingsAndLeavesTheScreen) {
  console::MoveCursor(3, 3);
  console::Beep();
  console::Beep();
  EXPECT_EQ(terminal.Bells(), 2);
  EXPECT_EQ(terminal.CursorRow(), 3);
  EXPECT_EQ(terminal.RowText(3), std::string(80, ' '));
}

// Error 5 goes to the installed handler before anything changes; a handler that abandons
// leaves the screen as it was.
TEST_F(ScreenTest, OutOfRangeArgumentsRaiseError5) {
  std::vector<int> raised;
  dos::ScopedFailureHandler handler([&](int number) {
    raised.push_back(number);
    // Abandon leaves the service by throwing. A handler that returned would have the same bad
    // argument tried again without end.
    dos::Abandon(number);
  });
  // True only if the call was abandoned and the handler saw error 5 exactly once; a call that
  // finishes, or raises another number, fails the check.
  const auto rejects = [&](auto call) {
    raised.clear();
    const bool finished = dos::Procedure(call);
    return !finished && raised == std::vector<int>{5};
  };
  // A window and cursor unlike the starting ones, so that the checks after the rejected calls can
  // tell an untouched state from one that was reset.
  console::SetTextWindow(3, 20);
  console::MoveCursor(4, 4);
  EXPECT_TRUE(rejects([] { console::SetTextWindow(0, 10); }));
  EXPECT_TRUE(rejects([] { console::SetTextWindow(10, 9); }));
  EXPECT_TRUE(rejects([] { console::SetTextWindow(1, 26); }));
  EXPECT_TRUE(rejects([] { console::SetColours(32, 0); }));
  EXPECT_TRUE(rejects([] { console::SetColours(-1, 0); }));
  EXPECT_TRUE(rejects([] { console::SetColours(0, 16); }));
  EXPECT_TRUE(rejects([] { console::MoveCursor(2, 1); }));   // above the window
  EXPECT_TRUE(rejects([] { console::MoveCursor(21, 1); }));  // below it, not row 25
  EXPECT_TRUE(rejects([] { console::MoveCursor(25, 81); }));
  EXPECT_TRUE(rejects([] { console::MoveCursor(5, 0); }));
  EXPECT_TRUE(rejects([] { console::MoveCursor(5, 5, 2); }));
  EXPECT_EQ(console::CurrentScreen().window_top, 3);
  EXPECT_EQ(console::CurrentScreen().window_bottom, 20);
  EXPECT_EQ(console::CurrentScreen().attribute, 0x07);
  EXPECT_EQ(terminal.CursorRow(), 4);
  EXPECT_EQ(terminal.CursorColumn(), 4);
  console::MoveCursor(25, 80);  // row 25 is always allowed
  EXPECT_EQ(terminal.CursorRow(), 25);
}

TEST_F(ScreenTest, HandlerThatReturnsRetriesTheService) {
  int calls = 0;
  // Retrying a bad argument fails again; the third failure ends the program.
  dos::ScopedFailureHandler handler([&](int number) {
    // The first two returns each run MoveCursor again with row 30; the third call throws, which is
    // the only way out of the retries.
    if (++calls == 3) throw dos::ProgramEnd{number};
  });
  try {
    console::MoveCursor(30, 1);
    FAIL();
  } catch (const dos::ProgramEnd& end) {
    EXPECT_EQ(end.exit_code, 5);
  }
  EXPECT_EQ(calls, 3);
}

}  // namespace
