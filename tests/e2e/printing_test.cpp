#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>

#include "support/temp_dir.h"
#include "support/tmux_session.h"

namespace zmt_test {
namespace {

// Tabs and code page 437 bytes (ä ö ü) go to the printer as they stand in the file.
constexpr std::string_view kText = "Erste Zeile\r\nZweite\tZeile\r\n\x84\x94\x81 Ende\r\n";

// Polls until the printer file holds `size` bytes; the print runs while the test waits.
std::string WaitForBytes(const TempDir& dir, std::string_view name, std::size_t size) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  std::string bytes;
  while (std::chrono::steady_clock::now() < deadline) {
    bytes = dir.Read(name);
    if (bytes.size() >= size) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return bytes;
}

class PrintingEndToEnd : public ::testing::Test {
 protected:
  PrintingEndToEnd() { dir_.Write("TEXT.TXT", kText); }

  // The lister on TEXT.TXT, with its page and button row up.
  TmuxSession& Start(const std::string& environment) {
    TmuxOptions options;
    options.directory = dir_.path().string();
    options.env = {{"ZMT_ROM", dir_.path().string()}};
    session_.emplace(environment + " " + ZMT_LIST_BINARY + " text.txt", options);
    EXPECT_TRUE(session_->WaitFor("Erste Zeile"));
    EXPECT_TRUE(session_->WaitFor("[D]ruck"));
    return *session_;
  }

  void ExpectPageAndButtonRow(const TmuxSession& session) const {
    EXPECT_TRUE(session.WaitForGone("Optionen:"));
    EXPECT_NE(session.Row(4).find("Erste Zeile"), std::string::npos);
    EXPECT_NE(session.Row(25).find("[D]ruck"), std::string::npos);
  }

  TempDir dir_;
  std::optional<TmuxSession> session_;
};

TEST_F(PrintingEndToEnd, TwoPrintsToLpt2AppendTheFileAndRestoreThePage) {
  const std::string printer = dir_.PathString("lpt2.prn");
  TmuxSession& session = Start("ZMT_LPT2='" + printer + "'");
  const std::string once(kText);
  for (int print = 1; print <= 2; ++print) {
    session.SendKeys({print == 1 ? "D" : "d"});
    ASSERT_TRUE(session.WaitFor("Ausgabeger"));
    EXPECT_NE(session.Row(13).find("LPT[1]    LPT[2]    LPT[3]"), std::string::npos);
    session.SendKeys({"2"});
    EXPECT_EQ(WaitForBytes(dir_, "lpt2.prn", once.size() * static_cast<std::size_t>(print)),
              print == 1 ? once : once + once);
    ExpectPageAndButtonRow(session);
  }
}

TEST_F(PrintingEndToEnd, ClickedPortWithoutPrinterIsNamedAndEscapeIsTheWayBack) {
  if (std::filesystem::exists("/dev/lp2")) GTEST_SKIP() << "this machine has a third port";
  TmuxSession& session = Start("env -u ZMT_LPT3");
  session.SendMouse(0, true, 25, 10);  // [D]ruck
  session.SendMouse(0, false, 25, 10);
  ASSERT_TRUE(session.WaitFor("Ausgabeger"));
  session.SendMouse(0, true, 13, 54);  // LPT[3]
  session.SendMouse(0, false, 13, 54);
  ASSERT_TRUE(session.WaitFor("Schnittstelle LPT3 nicht vorhanden !"));
  EXPECT_EQ(session.Row(13).find("[W]iederholen"), std::string::npos);
  session.SendMouse(0, true, 13, 25);  // [ESC]
  session.SendMouse(0, false, 13, 25);
  ExpectPageAndButtonRow(session);
}

// The progress goes to the terminal with the screen's other changes, not once a line: the last
// count stays shown while a printer command takes its time to finish.
TEST_F(PrintingEndToEnd, FinalCountStaysShownWhileThePrinterCommandFinishes) {
  TmuxSession& session = Start("ZMT_LPT1='|cat > printed; sleep 2'");
  session.SendKeys({"D"});
  ASSERT_TRUE(session.WaitFor("Ausgabeger"));
  session.SendKeys({"Enter"});
  ASSERT_TRUE(session.WaitFor("00003:00003"));
  EXPECT_EQ(WaitForBytes(dir_, "printed", kText.size()), kText);
  EXPECT_NE(session.Row(11).find("00003:00003"), std::string::npos);
  EXPECT_TRUE(session.WaitForGone("Optionen:", 10000));
  ExpectPageAndButtonRow(session);
}

TEST_F(PrintingEndToEnd, WholePrintSendsAFewKilobytesToTheTerminal) {
  std::string lines;
  for (int n = 1; n <= 32766; ++n) lines += "Zeile " + std::to_string(n) + "\r\n";
  dir_.Write("LANG.TXT", lines);
  const std::string typescript = dir_.PathString("terminal.out");
  TmuxOptions options;
  options.directory = dir_.path().string();
  options.env = {{"ZMT_ROM", dir_.path().string()}, {"ZMT_LPT1", dir_.PathString("lpt1.prn")}};
  // script passes the program's terminal output on and keeps a copy of every byte.
  TmuxSession session(
      std::string("script -qfc '") + ZMT_LIST_BINARY + " lang.txt' '" + typescript + "'", options);
  ASSERT_TRUE(session.WaitFor("[D]ruck"));
  session.SendKeys({"D"});
  ASSERT_TRUE(session.WaitFor("Ausgabeger"));
  const std::uintmax_t before = std::filesystem::file_size(typescript);
  session.SendKeys({"Enter"});
  ASSERT_EQ(WaitForBytes(dir_, "lpt1.prn", lines.size()).size(), lines.size());
  ASSERT_TRUE(session.WaitFor("[D]ruck"));
  const std::uintmax_t sent = std::filesystem::file_size(typescript) - before;
  // Once a line this was 1 MB; the page drawn again at the end is a few hundred bytes.
  EXPECT_LT(sent, 64u * 1024) << "bytes to the terminal for the print";
  // Ended from its own keys: script keeps its terminal open, so the lister would never learn
  // that the pane has gone and would outlive the test.
  session.SendKeys({"Escape"});
  ASSERT_TRUE(session.WaitFor("Wollen Sie"));
  session.SendKeys({"j"});
  EXPECT_EQ(session.WaitForExit(), 0) << session.Screen();
}

}  // namespace
}  // namespace zmt_test
