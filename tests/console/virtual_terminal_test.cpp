/*
 * Checks the virtual terminal itself, as other tests rely on it for input and output. Keys and
 * mouse events are queued in one script, and the console's own polling functions take them out
 * again in that order. A script that has run dry ends a polling loop by an exception, and a new
 * terminal shows nothing of the one before.
 */
#include "support/virtual_terminal.h"

#include <gtest/gtest.h>

#include "console/key_codes.h"
#include "console/keyboard.h"
#include "console/mouse.h"

namespace {

using dos::operator""_cp437;

std::int16_t Key() {
  // Starts at -1 so that a poll that stores nothing cannot pass for 0, the answer for no key.
  std::int16_t key = -1;
  console::ReadKeyCode(key);
  return key;
}

TEST(VirtualTerminalTest, KeysComeOneAPollInOrder) {
  console::VirtualTerminal terminal;
  terminal.Type("a\x84");
  terminal.PressKey(console::key::kUp);
  EXPECT_EQ(terminal.KeysWaiting(), 3);
  EXPECT_EQ(Key(), 97);
  EXPECT_EQ(Key(), 132);
  EXPECT_EQ(Key(), console::key::kUp);
  EXPECT_EQ(Key(), 0);
  EXPECT_EQ(terminal.KeysWaiting(), 0);
}

TEST(VirtualTerminalTest, ExhaustedScriptEndsAnEndlessLoop) {
  console::VirtualTerminal terminal(true, 10);
  console::MouseReset();
  terminal.PressKey(console::key::kEscape);
  int polls = 0;
  std::int16_t left = 0, right = 0, x = 0, y = 0;
  EXPECT_THROW(
      for (;;) {
        ++polls;
        Key();
        console::MouseStatus(left, right, x, y);
      },
      console::InputExhausted);
  // Round 1 takes the key and has one empty mouse poll; rounds 2 to 5 add eight. In round 6 the
  // key poll is the tenth empty one, still allowed, and the mouse poll the eleventh, which throws.
  EXPECT_EQ(polls, 6);  // the key, then 11 polls that found nothing
}

TEST(VirtualTerminalTest, MouseEventsKeepTheirPlaceBetweenKeys) {
  console::VirtualTerminal terminal;
  console::MouseReset();
  terminal.PressKey('D');
  terminal.MousePress(0, 13, 20);
  terminal.MouseRelease(0, 13, 20);
  terminal.PressKey('x');
  std::int16_t left = 0, right = 0, x = 0, y = 0;
  console::MouseStatus(left, right, x, y);
  EXPECT_EQ(left, 0);  // the click comes after D
  EXPECT_EQ(Key(), 'D');
  console::MouseStatus(left, right, x, y);
  EXPECT_EQ(left, 1);
  // Row 13 is reported in steps of 8 from 0: (13 - 1) * 8 = 96.
  EXPECT_EQ(y, 96);
  EXPECT_EQ(Key(), 'x');  // the release happened before x was typed
  console::MouseStatus(left, right, x, y);
  EXPECT_EQ(left, 0);
}

TEST(VirtualTerminalTest, EachTerminalStartsFresh) {
  {
    // The inner block ends this terminal's life before the next one is made, after changing the
    // mouse, colours, cursor, text and bell count.
    console::VirtualTerminal terminal;
    console::MouseReset();
    console::SetColours(14, 1);
    console::MoveCursor(3, 3, 1);
    console::WriteText("x"_cp437);
    console::Beep();
  }
  console::VirtualTerminal terminal;
  EXPECT_EQ(console::MousePresent(), 0);
  EXPECT_EQ(terminal.RowText(3), std::string(80, ' '));
  EXPECT_FALSE(terminal.CursorVisible());
  EXPECT_EQ(terminal.Bells(), 0);
  console::WriteText("y"_cp437);
  EXPECT_EQ(terminal.Foreground(1, 1), 7);
  EXPECT_EQ(terminal.Background(1, 1), 0);
  EXPECT_FALSE(terminal.Blinking(1, 1));
}

}  // namespace
