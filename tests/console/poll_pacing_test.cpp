// The table of when a poll may wait: each case is a run of polls and events, each poll with
// the wait it must be given.
#include "console/poll_pacing.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using console::Millis;
using console::PollKind;

struct Step {
  enum class Event { KeyPoll, MousePoll, Work, Draw } event;
  int wait = 0;          // a poll: the wait it must be given, in ms
  bool arrived = false;  // a poll: it found something of its kind
  bool held = false;     // a mouse poll: a button is held
};

Step Key(int wait, bool arrived = false) { return {Step::Event::KeyPoll, wait, arrived}; }
Step Mouse(int wait, bool arrived = false) { return {Step::Event::MousePoll, wait, arrived}; }
Step HeldMouse(int wait, bool arrived = false) {
  return {Step::Event::MousePoll, wait, arrived, true};
}
const Step kWork{Step::Event::Work};
const Step kDraw{Step::Event::Draw};

std::vector<Step> Then(std::vector<Step> steps, int times, const std::vector<Step>& more) {
  for (int i = 0; i < times; ++i) steps.insert(steps.end(), more.begin(), more.end());
  return steps;
}

struct PacingCase {
  std::string name;
  std::vector<Step> steps;
};

void PrintTo(const PacingCase& pacing_case, std::ostream* out) { *out << pacing_case.name; }

const PacingCase kCases[] = {
    {"PollFoundNothingTwice", {Key(0), Mouse(0), Key(20), Mouse(20), Key(20)}},
    {"WorkInBetween", Then({}, 3, {Key(0), Mouse(0), kWork})},
    {"AKeyMakesBothKindsBusy", {Key(0), Mouse(0), Key(20, true), Mouse(0), Key(0), Key(20)}},
    {"AMouseReportMakesBothKindsBusy", {Key(0), Mouse(0), Key(20), Mouse(20, true), Key(0)}},
    {"OnePollKindAloneWaitsFromItsSecondPoll", {Key(0), Key(20), Key(20)}},
    {"AHeldButtonAfterARedraw",
     {kDraw, HeldMouse(300), kDraw, HeldMouse(30), kDraw, HeldMouse(30), kDraw,
      HeldMouse(30, true), kDraw, HeldMouse(300)}},
    // Search and printing read between their polls: a held button never holds them up.
    {"AHeldButtonWhileOnlyReading", Then({}, 3, {Key(0), HeldMouse(0), kWork})},
    {"AHeldButtonWithoutARedrawWaitsAsIdle", {HeldMouse(0), HeldMouse(20)}},
    {"AQuietSpell",
     Then(Then({Key(0)}, 25, {Key(20)}), 1, {Key(100), Key(100, true), Key(0), Key(20)})},
    {"AQuietSpellEndsWithWork",
     Then(Then({Key(0)}, 25, {Key(20)}), 1, {Key(100), kWork, Key(0), Key(20)})},
};

class PollPacingTest : public ::testing::TestWithParam<PacingCase> {};

TEST_P(PollPacingTest, GivesEachPollItsWait) {
  console::PollPacing pacing;
  std::vector<int> waits;
  std::vector<int> expected;
  for (const Step& step : GetParam().steps) {
    if (step.event == Step::Event::Work) {
      pacing.Activity();
    } else if (step.event == Step::Event::Draw) {
      pacing.Drew();
    } else {
      const PollKind kind = step.event == Step::Event::KeyPoll ? PollKind::Key : PollKind::Mouse;
      waits.push_back(static_cast<int>(pacing.Wait(kind, step.held).count()));
      expected.push_back(step.wait);
      pacing.Polled(kind, step.held, step.arrived, step.arrived);
    }
  }
  EXPECT_EQ(waits, expected);
}

INSTANTIATE_TEST_SUITE_P(Table, PollPacingTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return info.param.name; });

// A key poll that brings only a mouse report found nothing of its kind: the keyboard alone may
// wait at its next poll, but the report counts as input for the quiet spell.
TEST(PollPacingTest, AReportInAKeyPollLeavesTheKeyboardQuiet) {
  console::PollPacing pacing;
  pacing.Polled(PollKind::Key, false, false, false);
  for (int i = 0; i < 30; ++i) pacing.Polled(PollKind::Key, false, false, false);
  EXPECT_EQ(pacing.Wait(PollKind::Key, false), Millis{100});
  pacing.Polled(PollKind::Key, false, true, false);
  EXPECT_EQ(pacing.Wait(PollKind::Key, false), Millis{20});
}

}  // namespace
