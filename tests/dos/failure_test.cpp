/*
 * Checks what happens when a service fails: the number goes to the innermost installed handler,
 * and the way the handler ends decides the rest. If it returns, the service runs again from its
 * start; if it throws, the enclosing Procedure is left and reports false. The later tests check
 * RunProgram, which turns each way out of the main routine into an exit code and still calls the
 * end function.
 */
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "dos/failure.h"
#include "support/raised_number.h"

namespace {

// A service whose body fails the first `failures` times it runs.
int FlakyService(int number, int failures, int& runs) {
  // The count belongs to the caller, so it survives the retries. With two failures the third run
  // succeeds and 3 is returned.
  return dos::Service([&] {
    if (++runs <= failures) dos::Fail(number);
    return runs;
  });
}

TEST(FailureTest, HandlerThatReturnsRunsTheServiceAgainFromItsStart) {
  std::vector<int> seen;
  dos::ScopedFailureHandler handler([&](int number) {
    seen.push_back(number);
    EXPECT_EQ(dos::PendingErrorNumber(), number);
  });
  int runs = 0;
  EXPECT_EQ(FlakyService(71, 2, runs), 3);
  EXPECT_EQ(seen, (std::vector<int>{71, 71}));
  EXPECT_EQ(dos::PendingErrorNumber(), 0);
}

TEST(FailureTest, AbandonLeavesTheProcedureAndTheCallerGoesOn) {
  dos::ScopedFailureHandler handler(dos::Abandon);
  int runs = 0;
  bool after_failure = false;
  EXPECT_FALSE(dos::Procedure([&] {
    FlakyService(25, 5, runs);
    after_failure = true;
  }));
  EXPECT_FALSE(after_failure);
  // The service would fail five times, but abandoning leaves it after the first run, with no
  // retry.
  EXPECT_EQ(runs, 1);
  EXPECT_EQ(dos::PendingErrorNumber(), 0);
  EXPECT_TRUE(dos::Procedure([] {}));
}

TEST(FailureTest, AScopedHandlerGivesWayToThePreviousOneAfterwards) {
  std::vector<std::string> seen;
  dos::ScopedFailureHandler outer(
      [&](int number) { seen.push_back("outer " + std::to_string(number)); });
  {
    dos::ScopedFailureHandler inner([&](int number) {
      seen.push_back("inner " + std::to_string(number));
      // Throwing this directly leaves the Procedure below; the outer handler merely returns, so
      // its service is run a second time and succeeds.
      throw dos::AbandonProcedure{};
    });
    int runs = 0;
    dos::Procedure([&] { FlakyService(27, 1, runs); });
  }
  int runs = 0;
  FlakyService(24, 1, runs);
  EXPECT_EQ(seen, (std::vector<std::string>{"inner 27", "outer 24"}));
}

TEST(FailureTest, AFailureInsideAHandlerGoesToTheHandlerInstalledThen) {
  std::vector<int> seen;
  dos::ScopedFailureHandler outer([&](int number) { seen.push_back(number); });
  dos::ScopedFailureHandler handler([&](int number) {
    // The handler's own work fails once; the handler installed meanwhile takes it.
    dos::ScopedFailureHandler nested([&](int inner) {
      seen.push_back(inner);
      EXPECT_EQ(dos::PendingErrorNumber(), inner);
    });
    int runs = 0;
    FlakyService(57, 1, runs);
    // Once the nested failure is settled, the pending number is again that of the failure being
    // handled, 71 and not 0 or 57.
    EXPECT_EQ(dos::PendingErrorNumber(), number);
    seen.push_back(number);
  });
  int runs = 0;
  FlakyService(71, 1, runs);
  // The outermost handler adds nothing: 57 goes to the nested handler and 71 to the one around it.
  EXPECT_EQ(seen, (std::vector<int>{57, 71}));
}

TEST(FailureTest, WithoutAHandlerTheFailureIsUnhandled) {
  int runs = 0;
  EXPECT_EQ(zmt_test::RaisedNumber([&] { FlakyService(53, 1, runs); }), 53);
  // With no handler there is nobody to ask for a retry, so the body runs once.
  EXPECT_EQ(runs, 1);
}

TEST(RunProgramTest, ExitCodesAndTheEndOnEveryWayOut) {
  int ends = 0;
  const auto at_end = [&] { ++ends; };
  EXPECT_EQ(dos::RunProgram([] {}, at_end), 0);
  EXPECT_EQ(dos::RunProgram([] { throw dos::ProgramEnd{8}; }, at_end), 8);
  ::testing::internal::CaptureStderr();
  EXPECT_EQ(dos::RunProgram([] { dos::Service([] { dos::Fail(62); }); }, at_end), 1);
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "Laufzeitfehler 62\n");
  // One end for each of the three runs so far: normal, ended with code 8, and failed. The next run
  // has no end function, which is allowed.
  EXPECT_EQ(ends, 3);
  EXPECT_EQ(dos::RunProgram([] {}, nullptr), 0);
}

// Nothing that leaves the main routine may skip giving the terminal back.
TEST(RunProgramTest, UnexpectedWaysOutEndWithOneLineAndTheEnd) {
  const dos::ScopedFailureHandler give_up(dos::Abandon);
  struct Case {
    std::function<void()> main_routine;
    std::string said;
  } cases[] = {
      {[] { dos::Service([] { dos::Fail(62); }); }, "Laufzeitfehler 62\n"},  // outside Procedure
      {[] { throw std::runtime_error("kaputt"); }, "Laufzeitfehler: kaputt\n"},
      {[] { throw 3; }, "Laufzeitfehler\n"},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.said);
    // Counted anew for each case, so 1 means the end function ran exactly once on that way out.
    int ends = 0;
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(dos::RunProgram(test.main_routine, [&] { ++ends; }), 1);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), test.said);
    EXPECT_EQ(ends, 1);
  }
}

}  // namespace
