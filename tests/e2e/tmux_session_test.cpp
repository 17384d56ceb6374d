#include "support/tmux_session.h"

#include <gtest/gtest.h>

namespace zmt_test {
namespace {

// The driver itself: a shell reads a line typed into it and ends with a chosen status.
TEST(TmuxSessionTest, TypesReadsAndSeesTheExitStatus) {
  TmuxSession session(
      "sh -c 'printf \"ready\\n\"; read line; printf \"got %s\\n\" \"$line\"; exit 3'");
  ASSERT_TRUE(session.WaitFor("ready"));
  session.SendLiteral("hello");
  session.SendKeys({"Enter"});
  ASSERT_TRUE(session.WaitFor("got hello"));
  EXPECT_EQ(session.WaitForExit(), 3);
  EXPECT_EQ(session.Rows().size(), 25u);
  EXPECT_EQ(session.Row(1).size(), 80u);
}

}  // namespace
}  // namespace zmt_test
