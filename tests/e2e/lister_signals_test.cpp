// The lister and the signals from outside: a file-size limit is a printer failure like any
// other, a stop and a continue bring its page back, also with one file descriptor free, and a
// signal that ends it gives the terminal back.
#include <gtest/gtest.h>

#include <signal.h>

#include <fstream>
#include <optional>
#include <string>

#include "support/temp_dir.h"
#include "support/tmux_session.h"

namespace zmt_test {
namespace {

class ListerSignalsTest : public ::testing::Test {
 protected:
  ListerSignalsTest() {
    std::string text;
    for (int line = 1; line <= 1000; ++line) {
      text += "Zeile " + std::to_string(line) + std::string(40, '.') + "\r\n";
    }
    dir_.Write("TEXT.TXT", text);
  }

  // The lister on TEXT.TXT under `wrapper`, printing to OUT.PRN, with its page up.
  TmuxSession& Start(const std::string& wrapper) {
    TmuxOptions options;
    options.directory = dir_.path().string();
    options.env = {{"ZMT_ROM", dir_.path().string()}, {"ZMT_LPT1", dir_.PathString("OUT.PRN")}};
    session_.emplace(wrapper + " " + ZMT_LIST_BINARY + " text.txt", options);
    EXPECT_TRUE(session_->WaitFor("Zeile 1.")) << session_->Screen();
    EXPECT_TRUE(session_->WaitFor("[D]ruck")) << session_->Screen();
    return *session_;
  }

  TempDir dir_;
  std::optional<TmuxSession> session_;
};

// Past the limit the write fails (disk full) instead of the signal ending the program.
TEST_F(ListerSignalsTest, APrintPastTheFileSizeLimitIsAPrinterFailure) {
  TmuxSession& session = Start("prlimit --fsize=20000");
  session.SendKeys({"D"});
  ASSERT_TRUE(session.WaitFor("Ausgabeger")) << session.Screen();
  session.SendKeys({"1"});
  EXPECT_TRUE(session.WaitFor("Der Druckerfehler 61 ist aufgetreten.")) << session.Screen();
  session.SendKeys({"Escape"});
  EXPECT_TRUE(session.WaitForGone("Druckerfehler")) << session.Screen();
  EXPECT_TRUE(session.WaitFor("[D]ruck")) << session.Screen();
  EXPECT_EQ(dir_.Read("OUT.PRN").size(), 20000u);
  EXPECT_TRUE(session.Running());
}

TEST_F(ListerSignalsTest, AnEndingSignalGivesTheTerminalBackAndEndsAsTheSignalWould) {
  TmuxSession& session = Start("");
  kill(session.ProgramPid(), SIGUSR1);
  EXPECT_EQ(session.WaitForExit(), 128 + SIGUSR1) << session.Screen();
  EXPECT_EQ(session.Format("#{alternate_on}"), "0");
  EXPECT_EQ(session.Format("#{mouse_any_flag}#{mouse_button_flag}#{mouse_sgr_flag}"), "000");
  EXPECT_TRUE(session.CursorVisible());
}

// The shown file takes the one descriptor left: size changes and continues still come through.
TEST_F(ListerSignalsTest, ResizesAndContinuesAreHandledWithNoDescriptorFree) {
  TmuxSession& session = Start("prlimit --nofile=4");
  session.Resize(70, 20);
  EXPECT_TRUE(session.WaitFor("Das Fenster ist zu klein.")) << session.Screen();
  session.Resize(80, 25);
  EXPECT_TRUE(session.WaitForGone("Das Fenster ist zu klein.")) << session.Screen();
  EXPECT_TRUE(session.WaitFor("Zeile 1.")) << session.Screen();
  {
    std::ofstream tty(session.Format("#{pane_tty}"));
    tty << "\x1b[H\x1b[2JSTOERUNG" << std::flush;
  }
  ASSERT_TRUE(session.WaitFor("STOERUNG")) << session.Screen();
  kill(session.ProgramPid(), SIGCONT);
  EXPECT_TRUE(session.WaitForGone("STOERUNG")) << session.Screen();
  EXPECT_TRUE(session.WaitFor("[D]ruck")) << session.Screen();
}

}  // namespace
}  // namespace zmt_test
