// The lister's mouse in a real terminal, with raw SGR reports: releases off the 80 x 25
// screen, clicks made while the program reads only the keyboard, the size notice, the wheel.
// Every case waits long enough after its gesture for a held button to repeat, and then checks
// that nothing happened that should not have.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "support/numbered_lines.h"
#include "support/temp_dir.h"
#include "support/tmux_session.h"

namespace zmt_test {
namespace {

// Longer than the delay before a held button repeats.
constexpr std::chrono::milliseconds kSettle{600};

std::string Report(int code, int row, int column, char final_byte) {
  return "\x1b[<" + std::to_string(code) + ";" + std::to_string(column) + ";" +
         std::to_string(row) + final_byte;
}
std::string LeftDown(int row, int column) { return Report(0, row, column, 'M'); }
std::string LeftDrag(int row, int column) { return Report(32, row, column, 'M'); }
std::string LeftUp(int row, int column) { return Report(0, row, column, 'm'); }
std::string Move(int row, int column) { return Report(35, row, column, 'M'); }  // no button
std::string Click(int row, int column) { return LeftDown(row, column) + LeftUp(row, column); }
std::string WheelUp(int row, int column) { return Report(64, row, column, 'M'); }
std::string WheelDown(int row, int column) { return Report(65, row, column, 'M'); }

// Row 2 of the screen with the window at `top_line`, column 1.
std::string Indicator(int top_line) {
  char text[16];
  std::snprintf(text, sizeof text, "%05d:001", top_line);
  return std::string(70, ' ') + text + " ";
}

class ListerMouse : public ::testing::TestWithParam<const char*> {
 protected:
  ListerMouse() {
    dir_.Write("TEXT.TXT", NumberedLines(200));
    dir_.Write("LANG.TXT", NumberedLines(33000));
  }

  // The lister on `file`, after `delay` seconds in which the terminal may already send input.
  TmuxSession& Start(const std::string& file = "text.txt", const std::string& delay = "") {
    TmuxOptions options;
    options.term = GetParam();
    options.directory = dir_.path().string();
    options.env = {{"ZMT_ROM", dir_.path().string()},
                   {"ZMT_LPT1", (dir_.path() / "lpt1.out").string()}};
    const std::string lister = std::string(ZMT_LIST_BINARY) + " " + file;
    session_.emplace(delay.empty() ? lister : "sh -c 'sleep " + delay + "; exec " + lister + "'",
                     options);
    return *session_;
  }

  TmuxSession& StartOnThePage() {
    TmuxSession& session = Start();
    EXPECT_TRUE(session.WaitFor(Indicator(1))) << session.Screen();
    EXPECT_TRUE(session.WaitFor("[ENDE]")) << session.Screen();
    return session;
  }

  int TopLine() const { return std::stoi(session_->Row(2).substr(70, 5)); }

  // True when the screen still shows `text` once a held button would have repeated; false as
  // soon as it is gone.
  bool KeepsShowing(const std::string& text) const {
    return !session_->WaitForGone(text, static_cast<int>(kSettle.count()));
  }

  // The page still starts at `top_line` once a held button would have repeated.
  void ExpectPageStaysAt(int top_line) {
    ASSERT_TRUE(session_->WaitFor(Indicator(top_line))) << session_->Screen();
    EXPECT_TRUE(KeepsShowing(Indicator(top_line))) << session_->Screen();
    EXPECT_EQ(session_->Row(2).substr(0, 80), Indicator(top_line)) << session_->Screen();
    EXPECT_EQ(session_->Row(4).rfind(NumberedLine(top_line), 0), 0u) << session_->Screen();
  }

  void ExpectNoDialog() {
    EXPECT_TRUE(session_->Running());
    EXPECT_FALSE(session_->WaitFor("Optionen:", 0)) << session_->Screen();
    EXPECT_NE(session_->Row(25).find("[ENDE]"), std::string::npos) << session_->Screen();
  }

  // The exit question is open, and stays open: nothing answers it but the user.
  void ExpectExitQuestionWaits() {
    ASSERT_TRUE(session_->WaitFor("Optionen:    [J]a    [N]ein")) << session_->Screen();
    EXPECT_TRUE(KeepsShowing("[J]a")) << session_->Screen();
    EXPECT_TRUE(session_->Running());
    session_->SendKeys({"n"});
    EXPECT_TRUE(session_->WaitForGone("Optionen:")) << session_->Screen();
  }

  // The search field (row 13 from column 10) shows `text`.
  bool FieldShows(const std::string& text) const {
    for (int i = 0; i < 250; ++i) {
      if (session_->Row(13).find("\u2502 " + text + " ") != std::string::npos) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return false;
  }

  // S, then `text` typed into the search field.
  bool TypeSearchText(const std::string& text) {
    session_->SendKeys({"s"});
    if (!session_->WaitFor("Suchtext")) return false;
    session_->SendLiteral(text);
    return FieldShows(text);
  }

  bool Printed() const { return std::filesystem::exists(dir_.path() / "lpt1.out"); }

  TempDir dir_;
  std::optional<TmuxSession> session_;
};

// Every click acts once and at once, however its reports come.

struct ClickForm {
  const char* name;
  std::vector<std::string> writes;  // each its own write
  int pause_ms;                     // between two writes
  int top_line;                     // where the page is then
};

TEST_P(ListerMouse, EveryClickOnAButtonActsOnceAndAtOnce) {
  TmuxSession& session = StartOnThePage();
  const std::string down = Click(25, 50);  // [↓]
  const ClickForm forms[] = {
      {"one click", {down}, 0, 2},
      {"after a click on nothing", {Click(10, 40), down}, 300, 2},
      {"after a click beside a button", {Click(25, 44), down}, 300, 2},
      {"two in one write", {down + down}, 0, 3},
      {"three in one write", {down + down + down}, 0, 4},
      {"a click on nothing in the same write", {Click(10, 40) + down}, 0, 2},
      {"press and release apart", {LeftDown(25, 50), LeftUp(25, 50)}, 50, 2},
  };
  for (const ClickForm& form : forms) {
    SCOPED_TRACE(form.name);
    session.SendKeys({"Home"});
    ASSERT_TRUE(session.WaitFor(Indicator(1))) << session.Screen();
    for (std::size_t i = 0; i < form.writes.size(); ++i) {
      if (i > 0) std::this_thread::sleep_for(std::chrono::milliseconds(form.pause_ms));
      session.SendBytes(form.writes[i]);
    }
    // At once: before any other input comes.
    ExpectPageStaysAt(form.top_line);
    ExpectNoDialog();
  }
}

TEST_P(ListerMouse, ClickOnAnOptionAfterAClickBesideItAnswersTheExitQuestion) {
  TmuxSession& session = StartOnThePage();
  session.SendKeys({"Escape"});
  ASSERT_TRUE(session.WaitFor("[N]ein")) << session.Screen();
  session.SendBytes(Click(13, 30));
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  session.SendBytes(Click(13, 33));  // [N]ein
  EXPECT_TRUE(session.WaitForGone("Optionen:")) << session.Screen();
  ExpectPageStaysAt(1);
  ExpectNoDialog();
}

// Off the screen of a larger terminal.

TEST_P(ListerMouse, ReleaseOffTheScreenEndsTheHeldButton) {
  TmuxSession& session = StartOnThePage();
  session.Resize(100, 30);
  session.SendBytes(LeftDown(25, 50));  // [↓]
  ASSERT_TRUE(session.WaitFor(Indicator(2))) << session.Screen();
  session.SendBytes(LeftDrag(25, 85));
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  const int top_line = TopLine();  // the press may have repeated once or twice by now
  ExpectPageStaysAt(top_line);     // held outside, the button is on nothing
  session.SendBytes(LeftUp(25, 85));
  session.SendBytes(Move(25, 50));  // back over [↓] with no button down
  ExpectPageStaysAt(top_line);
  session.SendKeys({"Down"});
  ExpectPageStaysAt(top_line + 1);
}

TEST_P(ListerMouse, ReleaseOffTheScreenLeavesNoPressForTheExitQuestion) {
  TmuxSession& session = StartOnThePage();
  session.Resize(100, 30);
  session.SendBytes(LeftDown(13, 24) + LeftDrag(13, 90));
  session.SendBytes(LeftUp(13, 90));
  session.SendBytes(Move(13, 24));  // over [J]a, with no button down
  session.SendKeys({"Escape"});
  ExpectExitQuestionWaits();
  ExpectPageStaysAt(1);
}

TEST_P(ListerMouse, ReleaseOffTheScreenLeavesNoPressForTheDeviceDialog) {
  TmuxSession& session = StartOnThePage();
  session.Resize(100, 30);
  session.SendBytes(LeftDown(13, 34) + LeftDrag(30, 34));
  session.SendBytes(LeftUp(30, 34));
  session.SendBytes(Move(13, 34));  // over LPT[1], with no button down
  session.SendKeys({"d"});
  ASSERT_TRUE(session.WaitFor("LPT[1]")) << session.Screen();
  EXPECT_TRUE(KeepsShowing("LPT[1]")) << session.Screen();
  EXPECT_FALSE(Printed());
  session.SendKeys({"Escape"});
  ASSERT_TRUE(session.WaitForGone("Optionen:")) << session.Screen();
  ExpectPageStaysAt(1);
}

// Clicks made while the program reads only the keyboard.

TEST_P(ListerMouse, ClicksWhileTheSearchTextIsTypedAreGoneAfterIt) {
  TmuxSession& session = StartOnThePage();
  for (const int column : {62, 76, 3, 10}) {  // [BLD↓] [ENDE] [ESC] [D]ruck
    ASSERT_TRUE(TypeSearchText("ab")) << session.Screen();
    session.SendBytes(Click(25, column));
    session.SendKeys({"Escape"});
    ASSERT_TRUE(session.WaitForGone("Suchtext")) << session.Screen();
    ExpectPageStaysAt(1);
    ExpectNoDialog();
    EXPECT_FALSE(Printed());
  }
}

TEST_P(ListerMouse, ClickInTheSearchFieldThenEnterRunsTheSearch) {
  TmuxSession& session = StartOnThePage();
  ASSERT_TRUE(TypeSearchText("zeile 00150")) << session.Screen();
  session.SendBytes(Click(13, 25));  // where the search's own [ESC] will be
  session.SendKeys({"Enter"});
  ExpectPageStaysAt(150);
  ExpectNoDialog();
}

TEST_P(ListerMouse, ClickWhileTheFileLoadsIsGone) {
  TmuxSession& session = Start("text.txt", "0.5");
  session.SendBytes(Click(25, 62));  // [BLD↓], before the lister reads anything
  ExpectPageStaysAt(1);
  ExpectNoDialog();
}

TEST_P(ListerMouse, KeyAndClickWhileTheFileLoadsTheKeyActs) {
  TmuxSession& session = Start("text.txt", "0.5");
  session.SendKeys({"Down"});
  session.SendBytes(Click(25, 62));  // [BLD↓], read in one go with the key
  ExpectPageStaysAt(2);
  ExpectNoDialog();
}

TEST_P(ListerMouse, ClickWhileATooLongFileLoadsLeavesItsMessageWaiting) {
  TmuxSession& session = Start("lang.txt", "0.5");
  session.SendBytes(Click(13, 25) + Click(25, 3));  // where [ESC] will be, in the box and below
  ASSERT_TRUE(session.WaitFor("mehr als 32767 Zeilen")) << session.Screen();
  EXPECT_TRUE(KeepsShowing("mehr als 32767 Zeilen")) << session.Screen();
  EXPECT_TRUE(session.Running());
  session.SendKeys({"Escape"});
  EXPECT_EQ(session.WaitForExit(), 0);
}

// The size notice.

TEST_P(ListerMouse, ClicksDoNothingWhileTheSizeNoticeShows) {
  TmuxSession& session = StartOnThePage();
  session.Resize(70, 30);
  ASSERT_TRUE(session.WaitFor("Das Fenster ist zu klein.")) << session.Screen();
  session.SendBytes(Click(25, 50) + Click(25, 76) + Click(25, 3));  // [↓] [ENDE] [ESC]
  session.SendKeys({"Down"});                                       // keys keep working
  EXPECT_TRUE(KeepsShowing("Das Fenster ist zu klein.")) << session.Screen();
  session.Resize(80, 25);
  ExpectPageStaysAt(2);
  ExpectNoDialog();
}

// The wheel.

TEST_P(ListerMouse, WheelMovesThePageThreeLinesANotch) {
  TmuxSession& session = StartOnThePage();
  session.SendBytes(WheelDown(10, 10));
  ExpectPageStaysAt(4);
  session.SendBytes(WheelDown(10, 10) + WheelDown(10, 10));
  ExpectPageStaysAt(10);
  session.SendBytes(WheelUp(25, 3));  // over [ESC]: the wheel is no press
  ExpectPageStaysAt(7);
  ExpectNoDialog();
}

TEST_P(ListerMouse, WheelInTheSearchFieldChangesNothingThenOrLater) {
  TmuxSession& session = StartOnThePage();
  ASSERT_TRUE(TypeSearchText("abc")) << session.Screen();
  session.SendBytes(WheelUp(13, 12) + WheelDown(13, 12) + WheelDown(13, 12));
  EXPECT_TRUE(KeepsShowing("\u2502 abc ")) << session.Screen();
  session.SendKeys({"Escape"});
  ASSERT_TRUE(session.WaitForGone("Suchtext")) << session.Screen();
  ExpectPageStaysAt(1);
}

INSTANTIATE_TEST_SUITE_P(
    Terms, ListerMouse, ::testing::Values("tmux-256color", "xterm-256color"), [](const auto& test) {
      return std::string(test.param).substr(0, std::string(test.param).find('-'));
    });

}  // namespace
}  // namespace zmt_test
