// The lister in a real terminal when the file cannot be shown: each failure's box, ESC to
// end, and the retry after the cause is gone.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>

#include "support/child_process.h"
#include "support/numbered_lines.h"
#include "support/temp_dir.h"
#include "support/tmux_session.h"

namespace zmt_test {
namespace {

// Starts the lister in a terminal session on something it cannot show and checks the message box
// that appears. A test puts its file or directory into the temporary directory first, because the
// program looks for it as soon as Start launches it. ExpectFinalMessage covers the failures that
// only ESC can end, while the directory cases, which also offer a retry, drive the session
// themselves. The last test runs the program as a plain child process instead.
const std::string kNotFound = "Ungültiger Dateiname oder Datei nicht gefunden !";
const std::string kEmpty = "0-Byte-Datei; Programm abgebrochen !";
const std::string kTooMany = "Datei umfaßt mehr als 32767 Zeilen; Programm abgebrochen !";
const std::string kRefused = "Zugriff auf Datenträger/Pfad verweigert !";

class ListerFailures : public ::testing::Test {
 protected:
  TmuxSession& Start(const std::string& arguments) {
    TmuxOptions options;
    options.directory = dir_.path().string();
    options.env = {{"ZMT_ROM", dir_.path().string()}};
    session_.emplace(std::string(ZMT_LIST_BINARY) + " " + arguments, options);
    return *session_;
  }

  // The box shows `message` in row 11 from column 10, and ESC ends with exit code 0.
  void ExpectFinalMessage(const std::string& message) {
    // A failed ASSERT leaves only this helper, not the test, so the helper has to stay the last
    // call of a test.
    ASSERT_TRUE(session_->WaitFor(message)) << session_->Row(11);
    EXPECT_EQ(session_->Row(11).find(message), 11u);  // after "│" (3 bytes) and 8 blanks
    EXPECT_NE(session_->Row(13).find("Optionen:    [ESC]"), std::string::npos);
    EXPECT_EQ(session_->Row(13).find("[W]iederholen"), std::string::npos);
    // Neither key may count as an answer here: with no retry on offer, w must not reload and Enter
    // must not close the box.
    session_->SendKeys({"w", "Enter"});
    EXPECT_TRUE(session_->Running());
    session_->SendKeys({"Escape"});
    EXPECT_EQ(session_->WaitForExit(), 0);
    EXPECT_EQ(session_->Format("#{alternate_on}"), "0");
  }

  TempDir dir_;
  std::optional<TmuxSession> session_;
};

TEST_F(ListerFailures, MissingFile) {
  Start("fehlt.txt");
  ExpectFinalMessage(kNotFound);
}

TEST_F(ListerFailures, NoFileName) {
  Start("");
  ExpectFinalMessage(kNotFound);
}

TEST_F(ListerFailures, EmptyFile) {
  dir_.Write("leer.txt", "");
  Start("leer.txt");
  ExpectFinalMessage(kEmpty);
}

TEST_F(ListerFailures, FileOf32767Lines) {
  // The boundary case: 32767 lines already bring the message, so the longest file that loads must
  // be shorter.
  dir_.Write("gross.txt", NumberedLines(32767));
  Start("gross.txt");
  ExpectFinalMessage(kTooMany);
}

TEST_F(ListerFailures, DirectoryOffersRetryAndLoadsOnceItIsAFile) {
  dir_.MakeDir("TEXT.TXT");
  TmuxSession& session = Start("text.txt");
  ASSERT_TRUE(session.WaitFor(kRefused));
  EXPECT_NE(session.Row(13).find("Optionen:    [ESC]    [W]iederholen"), std::string::npos);
  EXPECT_EQ(session.CursorRow(), 13);
  // With the options starting in column 10, [ESC] fills columns 23 to 27 and [W] begins in 32,
  // which puts the cursor on the W.
  EXPECT_EQ(session.CursorColumn(), 33);
  // Still a directory: the box comes back, with its bell.
  ASSERT_TRUE(session.WaitForBells(1));
  session.SendKeys({"W"});
  // The second box reads exactly like the first, so it is the bell count that proves another
  // attempt was made.
  ASSERT_TRUE(session.WaitForBells(2));
  ASSERT_TRUE(session.WaitFor(kRefused));
  EXPECT_NE(session.Row(13).find("[W]iederholen"), std::string::npos);
  // The directory has to go first, since the file takes over its name.
  std::filesystem::remove(dir_.Path("TEXT.TXT"));
  dir_.Write("TEXT.TXT", NumberedLines(30));
  session.SendKeys({"W"});
  ASSERT_TRUE(session.WaitFor("Zeile 00020"));
  EXPECT_TRUE(session.WaitFor("00001:001"));
  EXPECT_NE(session.Row(4).find("Zeile 00001"), std::string::npos);
  EXPECT_NE(session.Row(25).find("[ENDE]"), std::string::npos);
  EXPECT_FALSE(session.CursorVisible());
}

TEST_F(ListerFailures, DirectoryThenEscEnds) {
  dir_.MakeDir("ORDNER");
  TmuxSession& session = Start("ordner");
  ASSERT_TRUE(session.WaitFor(kRefused));
  session.SendMouse(0, true, 13, 25);  // [ESC]
  session.SendMouse(0, false, 13, 25);
  EXPECT_EQ(session.WaitForExit(), 0);
}

TEST(ListerWithoutTerminal, SaysSoOnStandardError) {
  const ChildResult run = RunChild({.argv = {ZMT_LIST_BINARY, "x.txt"}, .errors_too = true});
  EXPECT_NE(run.exit_code, 0);
  // One newline in the output means the message is a single line.
  EXPECT_EQ(std::count(run.output.begin(), run.output.end(), '\n'), 1) << run.output;
}

}  // namespace
}  // namespace zmt_test
