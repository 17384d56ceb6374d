// Every way out undoes what was switched on, newest first; a hand-over keeps the alternate
// screen; a continue after a stop, and the end of a started program, switch all on again.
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
