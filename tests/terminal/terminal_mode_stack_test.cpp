// Every way out undoes what was switched on, newest first; a hand-over keeps the alternate
// screen and switches the rest on again afterwards, a continue after a stop all of it.
#include "terminal/terminal_mode_stack.h"

#include <gtest/gtest.h>

namespace {

using console::TerminalMode;

class TerminalModeStackTest : public ::testing::Test {
 protected:
  console::TerminalModeStack modes;
  std::string out;
  void SetUp() override {
    modes.SwitchOn(TerminalMode::AlternateScreen, "[alt", "alt]", out);
    modes.SwitchOn(TerminalMode::Look, "", "look]", out);
    modes.SwitchOn(TerminalMode::Mouse, "[mouse", "mouse]", out);
  }
};

TEST_F(TerminalModeStackTest, LeavingUndoesEveryModeNewestFirst) {
  EXPECT_EQ(out, "[alt[mouse");
  EXPECT_EQ(modes.Off(), "mouse]look]alt]");
  EXPECT_EQ(modes.On(), "[alt[mouse");  // back after a stop
}

TEST_F(TerminalModeStackTest, AHandOverKeepsTheAlternateScreen) {
  EXPECT_EQ(modes.OffForHandOver(), "mouse]look]");
  EXPECT_EQ(modes.OnAfterHandOver(), "[mouse");
}

TEST_F(TerminalModeStackTest, AModeSwitchedOnTwiceIsUndoneOnce) {
  modes.SwitchOn(TerminalMode::Mouse, "[mouse", "mouse]", out);
  EXPECT_EQ(out, "[alt[mouse");
  EXPECT_EQ(modes.Off(), "mouse]look]alt]");
}

TEST(TerminalModeStackEmptyTest, NothingSwitchedOnUndoesNothing) {
  const console::TerminalModeStack modes;
  EXPECT_FALSE(modes.IsOn(TerminalMode::Mouse));
  EXPECT_EQ(modes.Off(), "");
}

}  // namespace
