// A drive that stops answering while the lister reads: the box offers a retry, and the
// failed read runs again from where it began.
#include <gtest/gtest.h>

#include "console/key_codes.h"
#include "lister/command_loop.h"
#include "lister/program_end.h"
#include "lister/state.h"
#include "lister_run.h"
#include "support/fault_host.h"

namespace {

using lister_test::ListerRun;
using lister_test::NumberedLine;
using lister_test::NumberedLines;
using lister_test::Outcome;
using lister_test::Row;
using zmt_test::FaultHost;
using zmt_test::HostCall;

constexpr int kLines = 20000;  // 260 000 bytes: several buffers

TEST(Retry, ReadFailingDuringLoadingGoesOnWhereItStopped) {
  ListerRun run;
  FaultHost host;
  host.FailAt(HostCall::Read, 71, 3);  // inside the file, after two buffers
  run.terminal.PressKey('W');
  ASSERT_EQ(run.RunOn(NumberedLines(kLines)), Outcome::ScriptUsedUp);
  EXPECT_EQ(run.terminal.Bells(), 1);
  ASSERT_EQ(lister::LineLimit, kLines + 1);
  for (int n = 1; n <= kLines; ++n) ASSERT_EQ(lister::LineStart(n), 13 * (n - 1) + 1) << n;
  EXPECT_EQ(run.terminal.RowText(4), Row(NumberedLine(1)));
  EXPECT_EQ(run.terminal.Text(25, 1, 7), " [ESC] ");
}

TEST(Retry, ReadFailingWhilePagingShowsThePageAfterTheRetry) {
  ListerRun run;
  ASSERT_EQ(run.RunOn(NumberedLines(kLines)), Outcome::ScriptUsedUp);
  FaultHost host;
  host.FailAt(HostCall::Read, 76, 1, 2);  // fails twice: the box comes twice
  run.terminal.PressKey(console::key::kEnd);
  run.terminal.PressKey('w');
  run.terminal.PressKey(console::key::kEnter);
  const dos::ScopedFailureHandler handler(lister::GlobalErrorHandler);
  EXPECT_THROW(lister::CommandLoop(), console::InputExhausted);
  EXPECT_EQ(run.terminal.Bells(), 2);
  EXPECT_EQ(lister::TopLine, kLines);
  EXPECT_EQ(run.terminal.RowText(4), Row(NumberedLine(kLines)));
  EXPECT_EQ(run.terminal.RowText(11), Row(""));  // the page covers the box
  EXPECT_EQ(run.terminal.Text(2, 71, 9), "20000:001");
  EXPECT_EQ(run.terminal.Text(25, 1, 7), " [ESC] ");
}

}  // namespace
