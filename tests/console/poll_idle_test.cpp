// When a poll may wait: only when the previous poll of its kind found nothing and nothing
// happened since.
#include <gtest/gtest.h>

#include <vector>

#include "console/backend.h"
#include "console/console_state.h"
#include "console/keyboard.h"
#include "console/mouse.h"
#include "console/screen.h"
#include "dos/activity.h"
#include "support/console_reset.h"

namespace {

using dos::operator""_cp437;

struct RecordingBackend final : console::Backend {
  std::vector<bool> idle;
  std::vector<std::int16_t> keys;  // handed out one a key poll until used up
  void Bell() override {}
  bool Poll(console::PollKind kind, const console::PollPlan& plan) override {
    idle.push_back(plan.wait > console::Millis{0});
    if (kind == console::PollKind::Mouse || keys.empty()) return false;
    console::Input().Key(keys.front());
    keys.erase(keys.begin());
    return true;
  }
  bool ResetMouse() override { return true; }
};

class PollIdleTest : public ::testing::Test {
 protected:
  RecordingBackend backend;
  std::int16_t key = 0, left = 0, right = 0, x = 0, y = 0;
  void SetUp() override {
    console::ResetConsole();
    console::InstallBackend(&backend);
  }
  void TearDown() override {
    console::InstallBackend(nullptr);
    console::ResetConsole();
  }
};

TEST_F(PollIdleTest, APassWithNothingToDoMayWait) {
  for (int pass = 0; pass < 2; ++pass) {
    console::ReadKeyCode(key);
    console::MouseStatus(left, right, x, y);
  }
  EXPECT_EQ(backend.idle, (std::vector<bool>{false, false, true, true}));
}

// A search or a print polls both between the lines it reads: it must never wait.
TEST_F(PollIdleTest, PollsBetweenPiecesOfWorkNeverWait) {
  for (int line = 0; line < 3; ++line) {
    console::ReadKeyCode(key);
    console::MouseStatus(left, right, x, y);
    dos::NoteWork();
  }
  EXPECT_EQ(backend.idle, std::vector<bool>(6, false));
}

TEST_F(PollIdleTest, AKeyScreenChangeOrWorkMakesTheNextPollBusy) {
  backend.keys = {65};
  console::ReadKeyCode(key);  // busy: first poll
  console::ReadKeyCode(key);  // busy: the previous one found a key
  console::ReadKeyCode(key);  // idle
  console::WriteText("x"_cp437);
  console::MouseStatus(left, right, x, y);  // busy: the screen changed
  console::MouseStatus(left, right, x, y);  // idle
  dos::NoteWork();
  console::ReadKeyCode(key);  // busy: work went on
  EXPECT_EQ(backend.idle, (std::vector<bool>{false, false, true, false, true, false}));
}

}  // namespace
