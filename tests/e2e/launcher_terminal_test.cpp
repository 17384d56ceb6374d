// The real zmt_prgm in a real terminal (tmux): the banner above the interactive interpreter,
// the terminal handed to the interpreter and taken back, and the screen it leaves.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "launcher/launcher_suite.h"
#include "support/tmux_session.h"

namespace {

using zmt_test::LauncherSuite;
using zmt_test::TmuxSession;

struct Colours {
  int foreground = -1;  // DOS colour numbers; -1: the terminal's default
  int background = -1;
  bool operator==(const Colours&) const = default;
};

// DOS numbers the colours in another order than ANSI.
int DosColour(int ansi) { return (const int[]){0, 4, 2, 6, 1, 5, 3, 7}[ansi & 7] + (ansi & 8); }

void ApplySgr(const std::vector<int>& codes, Colours& colours, bool& bold) {
  for (std::size_t i = 0; i < codes.size(); ++i) {
    const int code = codes[i];
    if (code == 0) {
      colours = {};
      bold = false;
    } else if (code == 1) {
      bold = true;
    } else if (code == 22) {
      bold = false;
    } else if (code >= 30 && code <= 37) {
      colours.foreground = DosColour(code - 30);
    } else if (code >= 90 && code <= 97) {
      colours.foreground = DosColour(code - 90 + 8);
    } else if (code >= 40 && code <= 47) {
      colours.background = DosColour(code - 40);
    } else if (code == 39) {
      colours.foreground = -1;
    } else if (code == 49) {
      colours.background = -1;
    } else if ((code == 38 || code == 48) && i + 2 < codes.size() && codes[i + 1] == 5) {
      (code == 38 ? colours.foreground : colours.background) = DosColour(codes[i + 2]);
      i += 2;
    }
  }
}

// The colours of every cell, from capture-pane -e (whose colour changes carry across rows).
std::vector<std::vector<Colours>> CellColours(const std::vector<std::string>& escaped_rows) {
  std::vector<std::vector<Colours>> cells;
  Colours colours;
  bool bold = false;
  for (const std::string& row : escaped_rows) {
    cells.emplace_back();
    for (std::size_t i = 0; i < row.size(); ++i) {
      const unsigned char byte = static_cast<unsigned char>(row[i]);
      if (byte == 0x1b && i + 1 < row.size() && row[i + 1] == '[') {
        std::vector<int> codes{0};
        for (i += 2; i < row.size() && !(row[i] >= 0x40 && row[i] <= 0x7e); ++i) {
          if (row[i] == ';') {
            codes.push_back(0);
          } else if (row[i] >= '0' && row[i] <= '9') {
            codes.back() = codes.back() * 10 + (row[i] - '0');
          }
        }
        if (i < row.size() && row[i] == 'm') ApplySgr(codes, colours, bold);
      } else if ((byte & 0xC0) != 0x80) {
        Colours shown = colours;
        if (bold && shown.foreground >= 0 && shown.foreground < 8) shown.foreground += 8;
        cells.back().push_back(shown);
      }
    }
  }
  return cells;
}

std::string Screen(const TmuxSession& tmux) {
  std::string text;
  for (const std::string& row : tmux.Rows()) text += "|" + row + "|\n";
  return text;
}

zmt_test::TmuxOptions Options(const LauncherSuite& suite,
                              const std::string& term = "tmux-256color") {
  zmt_test::TmuxOptions options;
  options.term = term;
  options.directory = suite.dir.PathString("start");
  options.env = {{"COMSPEC", "/bin/sh"}, {"PS1", "PROMPT> "}, {"ENV", ""},
                 {"ZMT_ROM", suite.Dos("home")}};
  return options;
}

// zmt_prgm runs under a shell that records its exit code in the file "exit_code" and then keeps
// the pane alive: its last screen stays as it left it, and the exit code does not depend on
// tmux noticing the end of the pane's process (tmux 3.3a with utempter may miss it).
std::string KeptAlive(const LauncherSuite& suite) {
  return "/bin/sh -c '\"$0\"; echo $? > \"$1\"; exec sleep 600' '" + std::string(ZMT_PRGM_BINARY) +
         "' '" + suite.dir.PathString("exit_code") + "'";
}

// The exit code of zmt_prgm, or -1 when it has not ended within 5 s.
int ExitCode(const LauncherSuite& suite) {
  for (int i = 0; i < 500 && suite.dir.Read("exit_code").empty(); ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  const std::string text = suite.dir.Read("exit_code");
  return text.empty() ? -1 : std::stoi(text);
}

class LauncherShell : public testing::TestWithParam<std::string> {};

TEST_P(LauncherShell, ShowsTheBannerAndHandsTheTerminalToTheInterpreter) {
  LauncherSuite suite;
  suite.WriteJob("SHELL\r\nirgendein Befehl\r\n");
  TmuxSession tmux(KeptAlive(suite), Options(suite, GetParam()));

  ASSERT_TRUE(tmux.WaitFor("PROMPT>")) << Screen(tmux);
  const std::vector<std::string> rows = tmux.Rows();
  const std::string blank(80, ' ');
  EXPECT_EQ(rows[0], std::string(21, ' ') + "PC-ZEITOMAT Version 1.00 ∙ DOS-Shell" +
                         std::string(23, ' '));
  EXPECT_EQ(rows[2], std::string(20, ' ') + "EXIT <EINGABE> = Zurück zu PC-ZEITOMAT" +
                         std::string(22, ' '));
  for (int row : {2, 4, 5, 6}) EXPECT_EQ(rows[row - 1], blank) << "row " << row;
  EXPECT_EQ(rows[6].substr(0, 8), "PROMPT> ");
  EXPECT_EQ(tmux.CursorRow(), 7);
  EXPECT_EQ(tmux.CursorColumn(), 9);
  EXPECT_TRUE(tmux.CursorVisible());

  const auto colours = CellColours(tmux.EscapedRows());
  for (int column = 22; column < 22 + 36; ++column) {
    EXPECT_EQ(colours[0][column - 1], (Colours{15, 0})) << "title column " << column;
  }
  for (int column = 21; column < 21 + 38; ++column) {
    EXPECT_EQ(colours[2][column - 1], (Colours{7, 0})) << "hint column " << column;
  }

  // The interpreter runs in the terminal's normal mode: it echoes, and Enter ends a line.
  tmux.SendLiteral("echo $((6*7))");
  tmux.SendKeys({"Enter"});
  EXPECT_TRUE(tmux.WaitFor("42")) << Screen(tmux);
  EXPECT_EQ(tmux.Row(8).substr(0, 2), "42") << Screen(tmux);

  tmux.SendLiteral("exit");
  tmux.SendKeys({"Enter"});
  EXPECT_EQ(ExitCode(suite), 0) << Screen(tmux);
  EXPECT_EQ(suite.ZeitomatStartedIn(), suite.Real("start"));
}

INSTANTIATE_TEST_SUITE_P(Terms, LauncherShell,
                         testing::Values("tmux-256color", "xterm-256color"),
                         [](const auto& info) {
                           return info.param.substr(0, info.param.find('-'));
                         });

TEST(LauncherTerminal, NoJobFileOpensTheInterpreterWithoutBanner) {
  LauncherSuite suite;
  TmuxSession tmux(KeptAlive(suite), Options(suite));

  ASSERT_TRUE(tmux.WaitFor("PROMPT>")) << Screen(tmux);
  EXPECT_FALSE(tmux.WaitFor("PC-ZEITOMAT", 200)) << Screen(tmux);
  EXPECT_EQ(tmux.Row(1).substr(0, 8), "PROMPT> ") << Screen(tmux);
  EXPECT_TRUE(tmux.CursorVisible());

  tmux.SendLiteral("exit");
  tmux.SendKeys({"Enter"});
  EXPECT_EQ(ExitCode(suite), 0) << Screen(tmux);
  EXPECT_EQ(suite.ZeitomatStartedIn(), suite.Real("start"));
}

TEST(LauncherTerminal, ZeitomatMissingLeavesTheLoadingTextAndExitCodeZero) {
  LauncherSuite suite;
  std::filesystem::remove(suite.dir.Path("start/ZEITOMAT.EXE"));
  suite.dir.MakeDir("work");
  suite.WriteJob(suite.Dos("work") + "\r\necho Ausgabe des Auftrags\r\n");
  TmuxSession tmux(KeptAlive(suite), Options(suite));

  EXPECT_EQ(ExitCode(suite), 0) << Screen(tmux);
  ASSERT_TRUE(tmux.WaitForGone("Ausgabe")) << Screen(tmux);
  const std::vector<std::string> rows = tmux.Rows();
  EXPECT_EQ(rows[0], "Lade Datei..." + std::string(67, ' ')) << Screen(tmux);
  for (int row = 2; row <= 25; ++row) {
    EXPECT_EQ(rows[row - 1], std::string(80, ' ')) << Screen(tmux);
  }
  const auto colours = CellColours(tmux.EscapedRows());
  EXPECT_EQ(colours[0][0], (Colours{7, 0}));
}

}  // namespace
