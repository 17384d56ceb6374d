// The real zmt_prgm in a real terminal (tmux): the banner above the interactive interpreter,
// the terminal handed to the interpreter and taken back, and the screen it leaves.
#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>
#include <tuple>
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

  ASSERT_TRUE(tmux.WaitFor("PROMPT>")) << tmux.Screen();
  const std::vector<std::string> rows = tmux.Rows();
  const std::string blank(80, ' ');
  EXPECT_EQ(rows[0],
            std::string(21, ' ') + "PC-ZEITOMAT Version 1.00 ∙ DOS-Shell" + std::string(23, ' '));
  EXPECT_EQ(rows[2],
            std::string(20, ' ') + "EXIT <EINGABE> = Zurück zu PC-ZEITOMAT" + std::string(22, ' '));
  for (std::size_t row : {2u, 4u, 5u, 6u}) EXPECT_EQ(rows[row - 1], blank) << "row " << row;
  EXPECT_EQ(rows[6].substr(0, 8), "PROMPT> ");
  EXPECT_EQ(tmux.CursorRow(), 7);
  EXPECT_EQ(tmux.CursorColumn(), 9);
  EXPECT_TRUE(tmux.CursorVisible());

  const auto looks = tmux.Looks();
  for (std::size_t column = 22; column < 22 + 36; ++column) {
    EXPECT_EQ(looks[0][column - 1], (CellLook{15, 0})) << "title column " << column;
  }
  for (std::size_t column = 21; column < 21 + 38; ++column) {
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

// The last names no terminfo entry: the built-in xterm-like description draws the banner.
INSTANTIATE_TEST_SUITE_P(Terms, LauncherShell,
                         testing::Values("tmux-256color", "xterm-256color", "zmt-no-such-terminal"),
                         [](const auto& test) {
                           return test.param.substr(0, test.param.find('-'));
                         });

// What a full-screen program killed in the middle leaves on: raw input without echo, the
// alternate screen, mouse reports, bracketed paste, the keypad's application modes, a scroll
// region, a hidden cursor and colours.
constexpr char kBreakTheTerminal[] =
    "stty raw -echo; printf '\\033[?1049h\\033[?1000h\\033[?1006h\\033[?2004h\\033[?1h\\033="
    "\\033[5;10r\\033[?25l\\033[31;44m'; kill -9 $$";

struct BrokenJob {
  const char* name;
  bool shell;     // the breaking line typed into the SHELL job, else it is the job's command
  bool zeitomat;  // else the launcher ends and the user's shell gets the terminal
  friend void PrintTo(const BrokenJob& job, std::ostream* out) { *out << job.name; }
};

class LauncherAfterABrokenJob : public testing::TestWithParam<std::tuple<std::string, BrokenJob>> {
};

// The terminal goes back as found before "Lade Datei..." is drawn, so that ZEITOMAT.EXE, or the
// user's shell, finds it as the launcher did.
TEST_P(LauncherAfterABrokenJob, LeavesTheTerminalAsFound) {
  const auto& [term, job] = GetParam();
  LauncherSuite suite;
  suite.dir.MakeDir("work");
  const std::string modes_after = "stty -g > '" + suite.dir.PathString("after") + "'";
  const std::string read_paste =
      "read -r line; echo \"$line\" > '" + suite.dir.PathString("pasted") + "'";
  if (job.zeitomat) {
    const auto zeitomat = suite.dir.Write(
        "start/ZEITOMAT.EXE",
        "#!/bin/sh\n" + modes_after + "\necho ZEITOMAT.EXE gestartet\n" + read_paste + "\n");
    std::filesystem::permissions(zeitomat, std::filesystem::perms::owner_all);
  } else {
    std::filesystem::remove(suite.dir.Path("start/ZEITOMAT.EXE"));
  }
  suite.WriteJob(job.shell ? "SHELL\r\n\r\n"
                           : suite.Dos("work") + "\r\n" + kBreakTheTerminal + "\r\n");
  const std::string launcher = std::string(ZMT_PRGM_BINARY) + "\nstatus=$?\n" + modes_after +
                               "\necho Zur\u00fcck in der Shell\n" + read_paste +
                               "\nexit $status\n";
  suite.dir.Write("user_shell",
                  "stty -g > '" + suite.dir.PathString("before") + "'\n" +
                      (job.zeitomat ? "exec " + std::string(ZMT_PRGM_BINARY) : launcher));
  TmuxSession tmux("sh " + suite.dir.PathString("user_shell"), Options(suite, term));
  if (job.shell) {
    ASSERT_TRUE(tmux.WaitFor("PROMPT>")) << tmux.Screen();
    tmux.SendLiteral(kBreakTheTerminal);
    tmux.SendKeys({"Enter"});
  }

  ASSERT_TRUE(tmux.WaitFor(job.zeitomat ? "ZEITOMAT.EXE gestartet" : "Zur\u00fcck in der Shell"))
      << tmux.Screen();
  EXPECT_EQ(tmux.Row(1).substr(0, 13), "Lade Datei...") << tmux.Screen();
  for (const char* flag : {"alternate_on", "mouse_any_flag", "mouse_sgr_flag", "keypad_flag",
                           "keypad_cursor_flag", "scroll_region_upper"}) {
    EXPECT_EQ(tmux.Format(std::string("#{") + flag + "}"), "0") << flag;
  }
  EXPECT_EQ(tmux.Format("#{scroll_region_lower}"), "24");
  EXPECT_TRUE(tmux.CursorVisible());
  // ZEITOMAT.EXE writes on after the text; the shell on the next row.
  const CellLook follower = job.zeitomat ? tmux.Looks()[0][13] : tmux.Looks()[1][0];
  EXPECT_EQ(follower, CellLook{}) << tmux.CaptureEscapes();
  tmux.Paste("eingef\u00fcgt\n");
  EXPECT_TRUE(tmux.WaitForExit().has_value()) << tmux.Screen();
  EXPECT_EQ(suite.dir.Read("pasted"), "eingef\u00fcgt\n");
  EXPECT_EQ(suite.dir.Read("after"), suite.dir.Read("before"));
}

INSTANTIATE_TEST_SUITE_P(
    Terms, LauncherAfterABrokenJob,
    testing::Combine(testing::Values("tmux-256color", "xterm-256color"),
                     testing::Values(BrokenJob{"Command", false, true},
                                     BrokenJob{"CommandWithoutZeitomat", false, false},
                                     BrokenJob{"Shell", true, true})),
    [](const auto& test) {
      const std::string& term = std::get<0>(test.param);
      return std::get<1>(test.param).name + std::string("_") + term.substr(0, term.find('-'));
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
  ASSERT_TRUE(tmux.WaitForGone("Ausgabe")) << tmux.Screen();
  const std::vector<std::string> rows = tmux.Rows();
  EXPECT_EQ(rows[0], "Lade Datei..." + std::string(67, ' ')) << tmux.Screen();
  for (std::size_t row = 2; row <= 25; ++row) {
    EXPECT_EQ(rows[row - 1], std::string(80, ' ')) << tmux.Screen();
  }
  const auto looks = tmux.Looks();
  EXPECT_EQ(looks[0][0], (CellLook{7, 0}));
}

// Reading the job file is no console call: the command runs on the screen as it was found.
TEST(LauncherTerminal, TheJobsCommandRunsBelowWhatTheTerminalShowedBefore) {
  LauncherSuite suite;
  suite.dir.MakeDir("work");
  suite.WriteJob(suite.Dos("work") + "\r\necho hallo; while [ ! -e go ]; do sleep 0.05; done\r\n");
  TmuxSession tmux("sh -c 'seq 1 3; exec " + std::string(ZMT_PRGM_BINARY) + "'", Options(suite));

  ASSERT_TRUE(tmux.WaitFor("hallo")) << tmux.Screen();
  const std::vector<std::string> rows = tmux.Rows();
  suite.dir.Write("work/go", "");
  for (std::size_t row = 1; row <= 3; ++row) {
    EXPECT_EQ(rows[row - 1], std::to_string(row) + std::string(79, ' ')) << tmux.Screen();
  }
  EXPECT_EQ(rows[3].substr(0, 6), "hallo ") << tmux.Screen();
  EXPECT_EQ(tmux.WaitForExit(), 0) << tmux.Screen();
  EXPECT_EQ(suite.ZeitomatStartedIn(), suite.Real("start"));
}

}  // namespace
