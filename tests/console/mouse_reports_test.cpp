// Terminal bytes through the decoder to what the program's polls see: each case is a run of
// ReadKeyCode and MouseStatus calls, drawing and the size notice, with the bytes that arrive
// during each poll, and what every poll gives.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "console/backend.h"
#include "console/console_state.h"
#include "console/input/input_decoder.h"
#include "console/key_codes.h"
#include "console/keyboard.h"
#include "console/mouse.h"
#include "support/console_reset.h"

namespace {

using console::Millis;

struct Step {
  enum class Event { KeyPoll, Status, Draw, Notice, NoticeGone } event;
  std::string bytes;  // a poll: what the terminal sends before it
  std::string later;  // read with `bytes`, decoded only at the next poll (a key waited first)
};

Step K(std::string bytes = "", std::string later = "") {
  return {Step::Event::KeyPoll, std::move(bytes), std::move(later)};
}
Step S(std::string bytes = "") { return {Step::Event::Status, std::move(bytes), ""}; }
const Step kDraw{Step::Event::Draw, "", ""};
const Step kNotice{Step::Event::Notice, "", ""};
const Step kNoticeGone{Step::Event::NoticeGone, "", ""};

// SGR reports: a button (0 left, 2 right) goes down, moves or up; a wheel notch.
std::string Down(int row, int column, int button = 0) {
  return "\x1B[<" + std::to_string(button) + ";" + std::to_string(column) + ";" +
         std::to_string(row) + "M";
}
std::string Drag(int row, int column) { return Down(row, column, 32); }
std::string Up(int row, int column, int button = 0) {
  std::string report = Down(row, column, button);
  report.back() = 'm';
  return report;
}
std::string Click(int row, int column) { return Down(row, column) + Up(row, column); }
std::string WheelUp(int row, int column) { return Down(row, column, 64); }
std::string WheelDown(int row, int column) { return Down(row, column, 65); }

// The terminal of a case: the bytes of each poll go through the decoder at the case's clock,
// 10 ms a poll, into the input route every backend uses.
class BytesBackend final : public console::Backend {
 public:
  void Bell() override {}
  bool ResetMouse() override { return true; }
  bool Poll(console::PollKind, const console::PollPlan& plan) override {
    waits_ += plan.wait > Millis{0} ? 'W' : '.';
    now_ += Millis{10};
    const bool arrived = !bytes_.empty() || !left_over_.empty();
    Decode(std::exchange(left_over_, ""));
    if (!bytes_.empty()) console::Buttons().InputRead();
    Decode(std::exchange(bytes_, ""));
    left_over_ = std::exchange(later_, "");
    decoder_.Timeout(now_ + console::kEscapeTimeout);
    return arrived;
  }
  void Send(const Step& step) {
    bytes_ = step.bytes;
    later_ = step.later;
  }
  // Per poll: W when it was allowed to wait for input, . when not.
  const std::string& Waits() const { return waits_; }

 private:
  void Decode(const std::string& bytes) {
    for (const char byte : bytes) decoder_.Add(static_cast<unsigned char>(byte), now_);
  }

  console::InputDecoder decoder_{console::Input()};
  std::string bytes_, later_, left_over_, waits_;
  Millis now_{0};
};

// A key poll gives its key code; a status "L", "R", "LR" or "-" and the cell under the mouse.
std::vector<std::string> Polls(const std::vector<Step>& steps, std::string* waits = nullptr) {
  BytesBackend backend;
  console::ResetConsole();
  console::InstallBackend(&backend);
  console::MouseReset();
  std::vector<std::string> seen;
  for (const Step& step : steps) {
    backend.Send(step);
    switch (step.event) {
      case Step::Event::KeyPoll: {
        std::int16_t key_code = -1;
        console::ReadKeyCode(key_code);
        seen.push_back(std::to_string(key_code));
        break;
      }
      case Step::Event::Status: {
        std::int16_t left = 0, right = 0, x = 0, y = 0;
        console::MouseStatus(left, right, x, y);
        std::string buttons = std::string(left ? "L" : "") + (right ? "R" : "");
        seen.push_back((buttons.empty() ? "-" : buttons) + " " +
                       std::to_string(console::MouseCell(y)) + "," +
                       std::to_string(console::MouseCell(x)));
        break;
      }
      case Step::Event::Draw:
        console::MouseHide();
        console::MouseShow();
        break;
      case Step::Event::Notice: console::Buttons().ShowScreen(false); break;
      case Step::Event::NoticeGone: console::Buttons().ShowScreen(true); break;
    }
  }
  console::InstallBackend(nullptr);
  console::ResetConsole();
  if (waits) *waits = backend.Waits();
  return seen;
}

struct ReportCase {
  std::string name;
  std::vector<Step> steps;
  std::vector<std::string> seen;
};

void PrintTo(const ReportCase& report_case, std::ostream* out) { *out << report_case.name; }

class MouseReportsTest : public ::testing::TestWithParam<ReportCase> {};

TEST_P(MouseReportsTest, PollsSeeWhatTheyShould) {
  EXPECT_EQ(Polls(GetParam().steps), GetParam().seen);
}

const std::string kUp = std::to_string(console::key::kUp);
const std::string kDown = std::to_string(console::key::kDown);

const ReportCase kCases[] = {
    // A loop that polls both reads the mouse.
    {"QuickClickInOneReadIsSeenOnce",
     {S(Click(25, 10)), S(), S()},
     {"L 25,10", "- 25,10", "- 25,10"}},
    {"ClickReadByTheKeyPollOfTheLoop",
     {S(), K(Click(25, 10)), S(), S()},
     {"- 1,1", "0", "L 25,10", "- 25,10"}},
    {"TwoClicksInOneReadStayTwo",
     {S(Click(1, 1) + Click(2, 2)), S(), S(), S()},
     {"L 1,1", "- 1,1", "L 2,2", "- 2,2"}},
    {"HeldUntilItsRelease",
     {S(Down(13, 24, 2)), S(Drag(14, 24)), S(Up(14, 25, 2))},
     {"R 13,24", "R 14,24", "- 14,25"}},
    // Outside 80 x 25.
    {"ReleaseOutsideEndsThePress",
     {S(Down(25, 50)), S(Drag(25, 85) + Up(25, 85)), S()},
     {"L 25,50", "- 25,85", "- 25,85"}},
    {"HeldOutsideIsOnNoCellOfTheScreen",
     {S(Down(13, 24)), S(Drag(30, 90)), S(Drag(13, 30))},
     {"L 13,24", "L 30,90", "L 13,30"}},
    {"PressOutside", {S(Down(26, 1)), S(Up(26, 1))}, {"L 26,1", "- 26,1"}},
    // A click made while the program reads the keyboard alone is gone.
    {"ClickBeforeAnyStatus", {K(Click(25, 62)), S(), S()}, {"0", "- 1,1", "- 1,1"}},
    {"ClickReadWithAKeyBeforeAnyStatus",
     {K("x", Click(25, 62)), S(), S()},
     {"120", "- 1,1", "- 1,1"}},
    {"ClickDuringTheLineEditor",
     {S(), K(), K(Click(25, 62)), K("a"), S(), S()},
     {"- 1,1", "0", "0", "97", "- 1,1", "- 1,1"}},
    {"ClickTakenInByTheEditorsFirstPoll",
     {S(), kDraw, K(Click(13, 25)), K(), S(), S()},
     {"- 1,1", "0", "0", "- 1,1", "- 1,1"}},
    {"PressInTheEditorReleasedAfterIt",
     {S(), K(), K(Down(13, 25)), S(Up(13, 25)), S(Down(2, 2))},
     {"- 1,1", "0", "0", "- 1,1", "L 2,2"}},
    {"PressThatCountedIsReleasedInTheEditor",
     {S(Down(25, 50)), K(), K(Up(25, 50)), K(), S()},
     {"L 25,50", "0", "0", "0", "- 25,50"}},
    {"KeysStillComeInTheEditor",
     {S(), K(), K("x" + Click(3, 3) + "y"), K(), S()},
     {"- 1,1", "0", "120", "121", "- 1,1"}},
    // The wheel: three cursor steps, as keys, where the program reads the mouse.
    {"WheelUpIsThreeCursorUps",
     {S(WheelUp(5, 5)), K(), S(), K(), S(), K(), S(), K()},
     {"- 1,1", kUp, "- 1,1", kUp, "- 1,1", kUp, "- 1,1", "0"}},
    {"WheelDownWaitsForAStatusAfterDrawing",
     {S(WheelDown(5, 5)), kDraw, K(), S(), K()},
     {"- 1,1", "0", "- 1,1", kDown}},
    {"WheelIsNeverAPress", {S(WheelUp(25, 50) + WheelDown(25, 50)), S()}, {"- 1,1", "- 1,1"}},
    {"WheelInTheEditorDoesNothingLater",
     {S(), K(), K(WheelUp(13, 20)), K(), S(), K()},
     {"- 1,1", "0", "0", "0", "- 1,1", "0"}},
    {"WheelBeforeTheEditorNeverReachesIt",
     {S(WheelDown(5, 5)), kDraw, K(), K(), S(), K()},
     {"- 1,1", "0", "0", "- 1,1", "0"}},
    {"WheelOutsideTheScreen", {S(WheelUp(26, 5) + WheelUp(5, 81)), K()}, {"- 1,1", "0"}},
    // While the size notice stands in the screen's place.
    {"NoticeLetsTheButtonGoAndTakesNoClicks",
     {S(Down(25, 50)), kNotice, S(), S(Click(25, 50) + WheelUp(5, 5)), K(), kNoticeGone,
      S(Click(25, 50))},
     {"L 25,50", "- 25,50", "- 25,50", "0", "L 25,50"}},
};

INSTANTIATE_TEST_SUITE_P(Table, MouseReportsTest, ::testing::ValuesIn(kCases),
                         [](const auto& test) { return test.param.name; });

// A loop that reads the mouse never waits while a report waits for its next status: the
// click would act only at the next input. One that reads the keyboard alone still waits.
TEST(MouseReportsWaitTest, NoPollWaitsWhileAReportWaitsForTheNextStatus) {
  std::string waits;
  EXPECT_EQ(Polls({K(), S(), K(), S(Click(10, 40) + Click(25, 50)), K(), S(), K(), S(), K(), S(),
                   K(), S()},
                  &waits),
            (std::vector<std::string>{"0", "- 1,1", "0", "L 10,40", "0", "- 10,40", "0", "L 25,50",
                                      "0", "- 25,50", "0", "- 25,50"}));
  EXPECT_EQ(waits, "..WW......WW");
  EXPECT_EQ(Polls({S(Down(25, 50)), K(), K(Up(25, 50)), K(), K()}, &waits),
            (std::vector<std::string>{"L 25,50", "0", "0", "0", "0"}));
  EXPECT_EQ(waits, "..WWW");
}

}  // namespace
