// The table of when a poll may wait and when it may ask the terminal: each case is a run of
// polls and events, each poll with what it must be allowed.
#include "console/input/poll_pacing.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

using console::Millis;
using console::PollKind;

constexpr int kUntil = -1;  // a wait that only input ends

struct Step {
  enum class Event { KeyPoll, MousePoll, Work, Draw, TimePassed, LongWork } event;
  int wait = 0;          // a poll: the wait it must be given, in ms
  bool arrived = false;  // a poll: it found something of its kind
  console::UnreadInput unread;
  int at = 0;        // a poll: when it begins, in ms
  bool read = true;  // a poll: it may ask the terminal (or asks the backend at all)
};

Step At(Step::Event event, int wait, bool arrived, console::UnreadInput unread, int at = 0,
        bool read = true) {
  return {event, wait, arrived, unread, at, read};
}
Step Key(int wait, bool arrived = false) { return At(Step::Event::KeyPoll, wait, arrived, {}); }
Step Mouse(int wait, bool arrived = false) { return At(Step::Event::MousePoll, wait, arrived, {}); }
Step HeldMouse(int wait, bool arrived = false) {
  return At(Step::Event::MousePoll, wait, arrived, {.held = true});
}
Step KeyAt(int at, bool read) { return At(Step::Event::KeyPoll, 0, false, {}, at, read); }
Step MouseAt(int at, bool read) { return At(Step::Event::MousePoll, 0, false, {}, at, read); }
const Step kWork = At(Step::Event::Work, 0, false, {});
const Step kDraw = At(Step::Event::Draw, 0, false, {});

// `first`, then `more` the given number of times.
std::vector<Step> Then(std::vector<Step> first, int times, const std::vector<Step>& more) {
  for (int i = 0; i < times; ++i) first.insert(first.end(), more.begin(), more.end());
  return first;
}

struct PacingCase {
  std::string name;
  std::vector<Step> steps;
};

void PrintTo(const PacingCase& pacing_case, std::ostream* out) { *out << pacing_case.name; }

const PacingCase kWaits[] = {
    {"PollFoundNothingTwice", {Key(0), Mouse(0), Key(kUntil), Mouse(kUntil), Key(kUntil)}},
    {"WorkInBetween", Then({}, 3, {Key(0), Mouse(0), kWork})},
    {"AKeyMakesBothKindsBusy",
     {Key(0), Mouse(0), Key(kUntil, true), Mouse(0), Key(0), Key(kUntil)}},
    {"AMouseReportMakesBothKindsBusy",
     {Key(0), Mouse(0), Key(kUntil), Mouse(kUntil, true), Key(0)}},
    {"OnePollKindAloneWaitsFromItsSecondPoll", {Key(0), Key(kUntil), Key(kUntil)}},
    // Nothing wakes the program while nothing happens, however long that lasts.
    {"AQuietSpell", Then({Key(0), Mouse(0)}, 50, {Key(kUntil), Mouse(kUntil)})},
    {"AHeldButtonAfterARedraw",
     {kDraw, HeldMouse(300), kDraw, HeldMouse(30), kDraw, HeldMouse(30), kDraw, HeldMouse(30, true),
      kDraw, HeldMouse(300)}},
    // Search and printing read between their polls: a held button never holds them up.
    {"AHeldButtonWhileOnlyReading", Then({}, 3, {Key(0), HeldMouse(0), kWork})},
    {"AHeldButtonWithoutARedrawWaitsAsIdle", {HeldMouse(0), HeldMouse(kUntil)}},
    // What the program has not taken yet is taken before any wait.
    {"AKeyNotYetReadIsNoReasonToWait",
     {Key(0), Mouse(0), At(Step::Event::KeyPoll, 0, true, {.key = true})}},
    {"AReportNotYetSeenIsNoReasonToWait",
     {Key(0), Mouse(0), At(Step::Event::KeyPoll, 0, false, {.mouse_report = true}),
      At(Step::Event::MousePoll, 0, false, {.mouse_report = true})}},
};

// Polls at ten milliseconds apart, so that reading is always allowed.
void ExpectWaits(const std::vector<Step>& steps) {
  console::PollPacing pacing;
  std::vector<int> waits;
  std::vector<int> expected;
  int now = 0;
  for (const Step& step : steps) {
    if (step.event == Step::Event::Work) {
      pacing.Activity();
    } else if (step.event == Step::Event::Draw) {
      pacing.Drew();
    } else {
      const PollKind kind = step.event == Step::Event::KeyPoll ? PollKind::Key : PollKind::Mouse;
      const console::PollPlan plan = pacing.Begin(kind, step.unread, Millis{now += 10});
      waits.push_back(plan.wait == console::kUntilInput ? kUntil
                                                        : static_cast<int>(plan.wait.count()));
      expected.push_back(step.wait);
      EXPECT_TRUE(plan.read);
      pacing.End(step.arrived, step.arrived);
    }
  }
  EXPECT_EQ(waits, expected);
}

class PollWaitTest : public ::testing::TestWithParam<PacingCase> {};

TEST_P(PollWaitTest, GivesEachPollItsWait) { ExpectWaits(GetParam().steps); }

INSTANTIATE_TEST_SUITE_P(Table, PollWaitTest, ::testing::ValuesIn(kWaits),
                         [](const auto& test) { return test.param.name; });

// Polls that may not wait ask the terminal once a millisecond at most; one that may wait
// always asks first.
const PacingCase kReads[] = {
    {"BusyPollsReadOnceAMillisecond",
     {KeyAt(5, true), MouseAt(5, false), kWork, KeyAt(5, false), MouseAt(6, true), kWork,
      KeyAt(6, false), MouseAt(6, false), kWork, KeyAt(8, true)}},
    {"APollThatMayWaitReadsAtOnce", {KeyAt(5, true), MouseAt(5, false), KeyAt(5, true)}},
};

class PollReadTest : public ::testing::TestWithParam<PacingCase> {};

TEST_P(PollReadTest, LetsEachPollReadOrNot) {
  console::PollPacing pacing;
  std::vector<bool> reads;
  std::vector<bool> expected;
  for (const Step& step : GetParam().steps) {
    if (step.event == Step::Event::Work) {
      pacing.Activity();
      continue;
    }
    const PollKind kind = step.event == Step::Event::KeyPoll ? PollKind::Key : PollKind::Mouse;
    reads.push_back(pacing.Begin(kind, step.unread, Millis{step.at}).read);
    expected.push_back(step.read);
    pacing.End(false, false);
  }
  EXPECT_EQ(reads, expected);
}

INSTANTIATE_TEST_SUITE_P(Table, PollReadTest, ::testing::ValuesIn(kReads),
                         [](const auto& test) { return test.param.name; });

// Between pieces of work that take their time, busy polls of a settled backend pass it by;
// each poll: whether it asks the backend.
struct PassCase {
  std::string name;
  bool settled;  // what the backend says after each poll that asked it
  std::vector<Step> steps;
};

void PrintTo(const PassCase& pass_case, std::ostream* out) { *out << pass_case.name; }

const Step kTimePassed = At(Step::Event::TimePassed, 0, false, {});
// Work that took its time and ended at `at` ms (a printed line's write).
Step LongWorkAt(int at) { return At(Step::Event::LongWork, 0, false, {}, at); }

const PassCase kPasses[] = {
    // A search or a print: a line read from the buffer between the polls, a buffer now and then.
    {"LinesFromTheBufferPassBy",
     true,
     {KeyAt(0, true), MouseAt(0, false), kWork, KeyAt(0, false), MouseAt(0, false), kWork,
      kTimePassed, KeyAt(0, true), MouseAt(0, false), kWork, KeyAt(0, false)}},
    // Work that is not known to take its time still takes some.
    {"SixtyFourPollsInARowPassByAtMost", true,
     Then(Then({KeyAt(0, true)}, 64, {kWork, KeyAt(0, false)}), 1, {kWork, KeyAt(0, true)})},
    {"AnUnsettledBackendIsAskedEachTime",
     false,
     {KeyAt(0, true), MouseAt(0, true), kWork, KeyAt(0, true), MouseAt(0, true)}},
    // A poll that may wait, and one with input not yet taken, always asks.
    {"APollThatMayWaitAsks", true, {KeyAt(0, true), KeyAt(0, true), KeyAt(0, true)}},
    {"AKeyNotYetTakenAsks",
     true,
     {KeyAt(0, true), kWork, At(Step::Event::KeyPoll, 0, false, {.key = true}, 0, true)}},
    // A print: a write between the polls of each line; the terminal is read once a millisecond
    // however many lines go out meanwhile, and only then asked.
    {"LinesOfLongWorkPassByUntilAReadIsDue", true,
     Then(Then({KeyAt(0, true), MouseAt(0, false)}, 100,
               {LongWorkAt(0), KeyAt(0, false), MouseAt(0, false)}),
          1, {LongWorkAt(1), KeyAt(1, true), MouseAt(1, false), LongWorkAt(1), KeyAt(1, false)})},
    {"LongWorkOnAnUnsettledBackendAsks",
     false,
     {KeyAt(0, true), LongWorkAt(0), KeyAt(0, true), LongWorkAt(0), KeyAt(0, true)}},
};

class PollPassTest : public ::testing::TestWithParam<PassCase> {};

TEST_P(PollPassTest, AsksTheBackendOnlyWhenSomethingMayHaveCome) {
  console::PollPacing pacing;
  std::vector<bool> asked;
  std::vector<bool> expected;
  for (const Step& step : GetParam().steps) {
    if (step.event == Step::Event::Work) {
      pacing.Activity();
    } else if (step.event == Step::Event::TimePassed) {
      pacing.TimePassed();
    } else if (step.event == Step::Event::LongWork) {
      pacing.Activity();
      pacing.TimePassed(Millis{step.at});
    } else {
      const PollKind kind = step.event == Step::Event::KeyPoll ? PollKind::Key : PollKind::Mouse;
      const bool asks = !pacing.PassesBy(kind, step.unread);
      if (asks) {
        pacing.Begin(kind, step.unread, Millis{step.at});
        pacing.End(false, false, GetParam().settled);
      }
      asked.push_back(asks);
      expected.push_back(step.read);
    }
  }
  EXPECT_EQ(asked, expected);
}

INSTANTIATE_TEST_SUITE_P(Table, PollPassTest, ::testing::ValuesIn(kPasses),
                         [](const auto& test) { return test.param.name; });

}  // namespace
