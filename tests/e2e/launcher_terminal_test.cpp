// The real zmt_prgm in a real terminal (tmux): the banner above the interactive interpreter,
// the terminal handed to the interpreter and taken back, and the screen it leaves.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "launcher/launcher_suite.h"
#include "support/tmux_session.h"

namespace {

using zmt_test::CellLook;
using zmt_test::LauncherSuite;
using zmt_test::TmuxSession;

// The fixed PS1 gives the tests a prompt to wait for. ENV is emptied because an interactive sh
// reads the file it names, which could change that prompt.
zmt_test::TmuxOptions Options(const LauncherSuite& suite,
                              const std::string& term = "tmux-256color") {
  zmt_test::TmuxOptions options;
  options.term = term;
  options.directory = suite.dir.PathString("start");
  options.env = {
      {"COMSPEC", "/bin/sh"}, {"PS1", "PROMPT> "}, {"ENV", ""}, {"ZMT_ROM", suite.Dos("home")}};
  return options;
}

class LauncherShell : public testing::TestWithParam<std::string> {};

TEST_P(LauncherShell, ShowsTheBannerAndHandsTheTerminalToTheInterpreter) {
  LauncherSuite suite;
  suite.WriteJob("SHELL\r\nirgendein Befehl\r\n");
  TmuxSession tmux(ZMT_PRGM_BINARY, Options(suite, GetParam()));

  // The prompt comes after the banner, so once it shows, the rows above it can be read without a
  // race.
  ASSERT_TRUE(tmux.WaitFor("PROMPT>")) << tmux.Screen();
  const std::vector<std::string> rows = tmux.Rows();
  const std::string blank(80, ' ');
  // The title is 36 columns wide: 21 + 36 + 23 = 80. The hint below has 38: 20 + 38 + 22 = 80.
  EXPECT_EQ(rows[0],
            std::string(21, ' ') + "PC-ZEITOMAT Version 1.00 ∙ DOS-Shell" + std::string(23, ' '));
  EXPECT_EQ(rows[2],
            std::string(20, ' ') + "EXIT <EINGABE> = Zurück zu PC-ZEITOMAT" + std::string(22, ' '));
  // Screen rows count from 1 and the vector from 0, so row 2 is rows[1].
  for (int row : {2, 4, 5, 6}) EXPECT_EQ(rows[row - 1], blank) << "row " << row;
  EXPECT_EQ(rows[6].substr(0, 8), "PROMPT> ");
  EXPECT_EQ(tmux.CursorRow(), 7);
  // "PROMPT> " fills columns 1 to 8.
  EXPECT_EQ(tmux.CursorColumn(), 9);
  EXPECT_TRUE(tmux.CursorVisible());

  const auto looks = tmux.Looks();
  // Every cell of the title is checked, columns 22 to 57; the hint covers columns 21 to 58.
  for (int column = 22; column < 22 + 36; ++column) {
    EXPECT_EQ(looks[0][column - 1], (CellLook{15, 0})) << "title column " << column;
  }
  for (int column = 21; column < 21 + 38; ++column) {
    EXPECT_EQ(looks[2][column - 1], (CellLook{7, 0})) << "hint column " << column;
  }

  // The interpreter runs in the terminal's normal mode: it echoes, and Enter ends a line.
  tmux.SendLiteral("echo $((6*7))");
  tmux.SendKeys({"Enter"});
  EXPECT_TRUE(tmux.WaitFor("42")) << tmux.Screen();
  EXPECT_EQ(tmux.Row(8).substr(0, 2), "42") << tmux.Screen();

  tmux.SendLiteral("exit");
  tmux.SendKeys({"Enter"});
  EXPECT_EQ(tmux.WaitForExit(), 0) << tmux.Screen();
  EXPECT_EQ(suite.ZeitomatStartedIn(), suite.Real("start"));
}

INSTANTIATE_TEST_SUITE_P(Terms, LauncherShell, testing::Values("tmux-256color", "xterm-256color"),
                         [](const auto& info) {
                           // Test names may not contain '-', so "tmux-256color" becomes "tmux".
                           // Two terms with the same part before the dash would collide.
                           return info.param.substr(0, info.param.find('-'));
                         });

TEST(LauncherTerminal, NoJobFileOpensTheInterpreterWithoutBanner) {
  LauncherSuite suite;
  TmuxSession tmux(ZMT_PRGM_BINARY, Options(suite));

  ASSERT_TRUE(tmux.WaitFor("PROMPT>")) << tmux.Screen();
  // Leaves a late banner a moment to appear, as the prompt alone does not prove that none follows.
  EXPECT_FALSE(tmux.WaitFor("PC-ZEITOMAT", 200)) << tmux.Screen();
  // With a banner the prompt stands in row 7, without one in row 1.
  EXPECT_EQ(tmux.Row(1).substr(0, 8), "PROMPT> ") << tmux.Screen();
  EXPECT_TRUE(tmux.CursorVisible());

  tmux.SendLiteral("exit");
  tmux.SendKeys({"Enter"});
  EXPECT_EQ(tmux.WaitForExit(), 0) << tmux.Screen();
  EXPECT_EQ(suite.ZeitomatStartedIn(), suite.Real("start"));
}

TEST(LauncherTerminal, ZeitomatMissingLeavesTheLoadingTextAndExitCodeZero) {
  LauncherSuite suite;
  std::filesystem::remove(suite.dir.Path("start/ZEITOMAT.EXE"));
  suite.dir.MakeDir("work");
  suite.WriteJob(suite.Dos("work") + "\r\necho Ausgabe des Auftrags\r\n");
  TmuxSession tmux(ZMT_PRGM_BINARY, Options(suite));

  EXPECT_EQ(tmux.WaitForExit(), 0) << tmux.Screen();
  // The job did print this text, but the screen is cleared before the loading text is written.
  ASSERT_TRUE(tmux.WaitForGone("Ausgabe")) << tmux.Screen();
  const std::vector<std::string> rows = tmux.Rows();
  // The text has 13 characters: 13 + 67 = 80.
  EXPECT_EQ(rows[0], "Lade Datei..." + std::string(67, ' ')) << tmux.Screen();
  for (int row = 2; row <= 25; ++row) {
    EXPECT_EQ(rows[row - 1], std::string(80, ' ')) << tmux.Screen();
  }
  const auto looks = tmux.Looks();
  EXPECT_EQ(looks[0][0], (CellLook{7, 0}));
}

// Reading the job file is no console call: the command runs on the screen as it was found.
TEST(LauncherTerminal, TheJobsCommandRunsBelowWhatTheTerminalShowedBefore) {
  LauncherSuite suite;
  suite.dir.MakeDir("work");
  // The loop holds the command open until the file go exists. Otherwise the launcher could move on
  // and clear the screen before the rows are read.
  suite.WriteJob(suite.Dos("work") + "\r\necho hallo; while [ ! -e go ]; do sleep 0.05; done\r\n");
  // The shell prints 1 to 3, then `exec` puts the launcher in its place, so the exit code seen
  // later is the launcher's.
  TmuxSession tmux("sh -c 'seq 1 3; exec " + std::string(ZMT_PRGM_BINARY) + "'", Options(suite));

  ASSERT_TRUE(tmux.WaitFor("hallo")) << tmux.Screen();
  const std::vector<std::string> rows = tmux.Rows();
  // Only after the rows are copied, since this lets the command end. Without it the loop runs
  // forever.
  suite.dir.Write("work/go", "");
  for (int row = 1; row <= 3; ++row) {
    EXPECT_EQ(rows[row - 1], std::to_string(row) + std::string(79, ' ')) << tmux.Screen();
  }
  // Row 4, directly below the three numbers: nothing was cleared and no line was skipped.
  EXPECT_EQ(rows[3].substr(0, 6), "hallo ") << tmux.Screen();
  EXPECT_EQ(tmux.WaitForExit(), 0) << tmux.Screen();
  EXPECT_EQ(suite.ZeitomatStartedIn(), suite.Real("start"));
}

}  // namespace
