// A printer command that takes nothing: the lister waits the real 10 s for a byte and no
// longer, and hears the keys typed meanwhile. The other rules of the patience are tested on a
// clock of the tests' own (tests/dos/printers_test.cpp).
#include <gtest/gtest.h>

#include <signal.h>

#include <chrono>
#include <fstream>
#include <optional>
#include <string>
#include <thread>

#include "support/numbered_lines.h"
#include "support/temp_dir.h"
#include "support/tmux_session.h"

namespace zmt_test {
namespace {

using Clock = std::chrono::steady_clock;

// About 260 KB: four times what a pipe holds.
const std::string kText = NumberedLines(20000);

class PrinterPatienceEndToEnd : public ::testing::Test {
 protected:
  PrinterPatienceEndToEnd() { dir_.Write("TEXT.TXT", kText); }

  ~PrinterPatienceEndToEnd() override {
    // The command that never ended, if it wrote its process id.
    const std::string pid = dir_.Read("command.pid");
    if (!pid.empty()) kill(std::stoi(pid), SIGKILL);
  }

  // The lister with LPT1 as this printer command; prints and returns when it was started.
  Clock::time_point StartPrint(const std::string& command) {
    TmuxOptions options;
    options.directory = dir_.path().string();
    options.env = {{"ZMT_ROM", dir_.path().string()}, {"ZMT_LPT1", "|" + command}};
    session_.emplace(std::string(ZMT_LIST_BINARY) + " text.txt", options);
    EXPECT_TRUE(session_->WaitFor("[D]ruck"));
    session_->SendKeys({"D"});
    EXPECT_TRUE(session_->WaitFor("Ausgabeger"));
    session_->SendKeys({"Enter"});
    return Clock::now();
  }

  static double SecondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
  }

  void ExpectCommandLoopWorking() {
    EXPECT_NE(session_->Row(4).find("Zeile 00001"), std::string::npos);
    EXPECT_NE(session_->Row(25).find("[D]ruck"), std::string::npos);
    session_->SendKeys({"Down"});
    EXPECT_TRUE(session_->WaitFor("00002:001"));
  }

  // A printer that takes its first 1000 bytes, then pauses 2.5 s and takes the rest.
  static constexpr const char* kPausingReader =
      "dd bs=1000 count=1 of=first 2>/dev/null; sleep 2.5; cat > rest";

  // Once the pausing reader has taken its first bytes: the print's write waits then.
  bool WaitForReaderPause() {
    for (int i = 0; i < 300 && dir_.Read("first").empty(); ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    return !dir_.Read("first").empty();
  }

  std::size_t BytesPrinted() const { return dir_.Read("first").size() + dir_.Read("rest").size(); }

  TempDir dir_;
  std::optional<TmuxSession> session_;
};

TEST_F(PrinterPatienceEndToEnd, StalledCommandIsNotReadyAfterTenSecondsAndEscEndsThePrint) {
  const Clock::time_point start = StartPrint("echo $$ > command.pid; exec sleep 600");
  // While the printer takes nothing, the screen shows the print in progress, not the dialog.
  ASSERT_TRUE(session_->WaitFor("Die geladene Datei wird ausgedruckt...", 3000))
      << session_->Screen();
  EXPECT_NE(session_->Row(11).find(":20000"), std::string::npos) << session_->Screen();
  ASSERT_TRUE(session_->WaitFor("Der Druckerfehler 24 ist aufgetreten.", 20000));
  const double waited = SecondsSince(start);
  EXPECT_GE(waited, 9.0);
  EXPECT_LE(waited, 14.0);
  EXPECT_NE(session_->Row(13).find("Optionen:    [ESC]"), std::string::npos);
  EXPECT_EQ(session_->Row(13).find("[W]iederholen"), std::string::npos);

  const Clock::time_point escape = Clock::now();
  session_->SendKeys({"Escape"});
  ASSERT_TRUE(session_->WaitForGone("Optionen:"));
  // The command, known to take nothing, is not waited for again.
  EXPECT_LT(SecondsSince(escape), 2.0);
  ExpectCommandLoopWorking();
}

// A continue (as after a stop) asks for the whole screen anew: drawn while the printer is
// still waited for, not only once the write has given up.
TEST_F(PrinterPatienceEndToEnd, ScreenDrawnAnewWhileAStalledCommandIsWaitedFor) {
  StartPrint("echo $$ > command.pid; exec sleep 600");
  ASSERT_TRUE(session_->WaitFor("Die geladene Datei wird ausgedruckt...", 3000));
  {
    std::ofstream tty(session_->Format("#{pane_tty}"));
    tty << "\x1b[H\x1b[2JSTOERUNG" << std::flush;
  }
  ASSERT_TRUE(session_->WaitFor("STOERUNG"));
  kill(session_->ProgramPid(), SIGCONT);
  EXPECT_TRUE(session_->WaitForGone("STOERUNG", 3000)) << session_->Screen();
  EXPECT_NE(session_->Row(11).find("Die geladene Datei wird ausgedruckt..."), std::string::npos)
      << session_->Screen();
  EXPECT_NE(session_->Row(4).find("Zeile 00001"), std::string::npos) << session_->Screen();
}

// A lone ESC typed while the printer takes nothing stops the print after the line it waits on,
// as soon as the printer takes that line: it does not wait for the lines after it, nor open
// the exit question after them.
TEST_F(PrinterPatienceEndToEnd, EscWhileThePrinterPausesStopsThePrintWhenItGoesOn) {
  StartPrint(kPausingReader);
  ASSERT_TRUE(WaitForReaderPause()) << session_->Screen();
  const Clock::time_point escape = Clock::now();
  session_->SendBytes("\x1b");
  ASSERT_TRUE(session_->WaitForGone("Optionen:", 5000)) << session_->Screen();
  EXPECT_LT(SecondsSince(escape), 2.5 + 1.0);
  EXPECT_FALSE(session_->WaitFor("[J]a", 600)) << session_->Screen();
  EXPECT_LT(BytesPrinted(), kText.size() / 2);
  ExpectCommandLoopWorking();
}

// The last line waits for the printer: the keys typed meanwhile were for the print, and none
// of them acts after it (d would open the device dialog, s the search).
TEST_F(PrinterPatienceEndToEnd, KeysTypedDuringThePrintDoNotReachTheCommandLoop) {
  dir_.Write("TEXT.TXT", NumberedLines(50) + std::string(300000, '-') + "\r\n");
  StartPrint(kPausingReader);
  ASSERT_TRUE(WaitForReaderPause()) << session_->Screen();
  session_->SendBytes("d");
  session_->SendBytes("ds");
  session_->SendBytes("d");
  ASSERT_TRUE(session_->WaitForGone("Optionen:", 5000)) << session_->Screen();
  EXPECT_FALSE(session_->WaitFor("Optionen:", 600)) << session_->Screen();
  EXPECT_GT(BytesPrinted(), 300000u);  // all of it
  ExpectCommandLoopWorking();
}

}  // namespace
}  // namespace zmt_test
