// The console in a real terminal (tmux): what the echo helper draws, the key codes and mouse
// states that reach it, resizing, and the terminal given back clean on every way out.
#include <gtest/gtest.h>

#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "support/child_process.h"
#include "support/temp_dir.h"
#include "support/tmux_session.h"

namespace {

using zmt_test::CellLook;
using zmt_test::TmuxOptions;
using zmt_test::TmuxSession;

const std::string kEcho = std::string(ZMT_HELPER_DIR) + "/console_echo";

// The helper in a shell that records the terminal modes before and after it, and ends with the
// helper's exit status.
std::string Wrapped(const zmt_test::TempDir& dir, const std::string& arguments = "") {
  const std::string before = dir.PathString("before");
  const std::string after = dir.PathString("after");
  return "/bin/sh -c 'stty -g > " + before + "; " + kEcho + " " + arguments +
         "; status=$?; stty -g > " + after + "; exit $status'";
}

// The shell creates the file before stty writes its one line into it: only the line's end says
// that the modes are all there.
bool WaitForModes(const std::filesystem::path& file) {
  for (int i = 0; i < 500; ++i) {
    std::ifstream in(file, std::ios::binary);
    const std::string modes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (modes.ends_with('\n')) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return false;
}

int HelperPid(const TmuxSession& tmux) {
  const int shell = tmux.ProgramPid();
  std::ifstream children("/proc/" + std::to_string(shell) + "/task/" + std::to_string(shell) +
                         "/children");
  int pid = 0;
  children >> pid;
  return pid;
}

// A counter of the helper's from /proc/PID/`file`, as "name: value" gives it.
long ProcCounter(const TmuxSession& tmux, const std::string& file, const std::string& name) {
  std::ifstream in("/proc/" + std::to_string(HelperPid(tmux)) + "/" + file);
  std::string key;
  long value = -1;
  while (in >> key >> value) {
    if (key == name + ":") return value;
    in.ignore(1 << 20, '\n');
  }
  return -1;
}

constexpr char kKitty[] = "xterm-kitty";
constexpr char kMadeUpTerm[] = "zmt-no-such-terminal";

bool HasTerminfoEntry(const std::string& term) {
  return zmt_test::RunChild({.argv = {"infocmp", term}}).exit_code == 0;
}

class ConsoleTerminalTest : public ::testing::TestWithParam<std::string> {
 protected:
  void SetUp() override {
    if (GetParam() == kKitty && HasTerminfoEntry(kKitty)) {
      GTEST_SKIP() << "a package installed the entry of " << kKitty;
    }
  }

  zmt_test::TempDir dir;

  TmuxOptions Options() const {
    TmuxOptions options;
    options.term = GetParam();
    return options;
  }

  // The terminal as the shell had it: modes, cursor, no mouse reporting, normal screen.
  void ExpectGivenBack(const TmuxSession& tmux) {
    ASSERT_TRUE(WaitForModes(dir.Path("after"))) << tmux.Screen();
    EXPECT_EQ(dir.Read("after"), dir.Read("before"));
    EXPECT_EQ(tmux.Format("#{alternate_on}"), "0");
    EXPECT_EQ(tmux.Format("#{mouse_any_flag}#{mouse_button_flag}#{mouse_sgr_flag}"), "000");
    EXPECT_TRUE(tmux.CursorVisible());
  }

  void Keys(const TmuxSession& tmux, const std::vector<std::string>& keys,
            const std::string& codes) {
    tmux.SendKeys(keys);
    EXPECT_TRUE(tmux.WaitFor("K: " + codes + " ")) << tmux.Screen();
  }
};

TEST_P(ConsoleTerminalTest, DrawsCellsInTheirColoursAndGlyphs) {
  TmuxSession tmux(Wrapped(dir), Options());
  ASSERT_TRUE(tmux.WaitFor("Bereit")) << tmux.Screen();
  EXPECT_EQ(tmux.Format("#{alternate_on}"), "1");
  EXPECT_EQ(tmux.Row(1).substr(0, 15), "ABCD│ä∙↑");
  EXPECT_EQ(tmux.Row(25), std::string(79, '=') + "|");  // the full row 25 did not scroll
  const auto looks = tmux.Looks();
  EXPECT_EQ(looks[0][0], (CellLook{14, 1, false}));
  EXPECT_EQ(looks[0][1], (CellLook{4, 7, false}));
  EXPECT_EQ(looks[0][2], (CellLook{4, 0, true}));
  EXPECT_EQ(looks[0][3], (CellLook{15, 7, false}));
  EXPECT_EQ(looks[0][4], (CellLook{7, 0, false}));
  EXPECT_EQ(looks[1][40], (CellLook{7, 0, false}));  // blanks too have explicit colours
  EXPECT_EQ(looks[24][0], (CellLook{0, 3, false}));
  EXPECT_FALSE(tmux.CursorVisible());
}

TEST_P(ConsoleTerminalTest, NamedKeysArriveAsKeyCodes) {
  TmuxSession tmux(Wrapped(dir), Options());
  ASSERT_TRUE(tmux.WaitFor("Bereit")) << tmux.Screen();
  Keys(tmux, {"a", "A", "Up", "Down", "Left", "Right", "Home", "End"},
       "97 65 1072 1080 1075 1077 1071 1079");
  Keys(tmux, {"PPage", "NPage", "IC", "DC", "BTab", "Tab", "Enter", "BSpace", "C-h", "C-m"},
       "1073 1081 1082 1083 1015 9 13 8 8 13");
  Keys(tmux, {"F1", "F2", "F5", "F10", "F11", "F12", "M-x", "M-a", "C-c", "C-s"},
       "1059 1060 1063 1068 1133 1134 1045 1030 3 19");
  tmux.SendLiteral("äÖß€x");  // € has no code page 437 form
  EXPECT_TRUE(tmux.WaitFor("K: 1133 1134 1045 1030 3 19 132 153 225 120 ")) << tmux.Screen();
  tmux.SendKeys({"Escape"});
  EXPECT_TRUE(tmux.WaitFor(" 120 27 ", 1000)) << tmux.Screen();
  tmux.SendBytes(
      "\x1b[99~\x1b[?5;7c"
      "z");  // unknown sequences leave no trace
  EXPECT_TRUE(tmux.WaitFor(" 120 27 122 ")) << tmux.Screen();
  tmux.SendKeys({"C-q"});
  ExpectGivenBack(tmux);
}

// tmux sends Ctrl, Alt and Shift as xterm does, under either TERM: the PC's own codes.
TEST_P(ConsoleTerminalTest, ModifiedKeysArriveAsThePcsCodes) {
  TmuxSession tmux(Wrapped(dir), Options());
  ASSERT_TRUE(tmux.WaitFor("Bereit")) << tmux.Screen();
  Keys(tmux,
       {"C-Left", "C-Right", "C-End", "C-NPage", "C-Home", "C-PPage", "C-Up", "C-Down", "C-IC",
        "C-DC"},
       "1115 1116 1117 1118 1119 1132 1141 1145 1146 1147");
  Keys(tmux,
       {"M-Home", "M-Up", "M-PPage", "M-Left", "M-Right", "M-End", "M-Down", "M-NPage", "M-IC",
        "M-DC"},
       "1151 1152 1153 1155 1157 1159 1160 1161 1162 1163");
  Keys(tmux,
       {"S-F1", "S-F10", "C-F1", "C-F10", "M-F1", "M-F10", "S-F11", "C-F11", "M-F11", "S-F12"},
       "1084 1093 1094 1103 1104 1113 1135 1137 1139 1136");
  Keys(tmux, {"C-F12", "M-F12", "M-1", "M-9", "M-0", "S-Up", "S-Home", "S-DC", "C-S-Right"},
       "1136 1138 1140 1120 1128 1129 1072 1071 1083 1116");
  tmux.SendBytes("\x1b[27;5;9~");  // Ctrl+TAB, where a terminal reports it
  EXPECT_TRUE(tmux.WaitFor(" 1116 1148 ")) << tmux.Screen();
  tmux.SendKeys({"C-q"});
  ExpectGivenBack(tmux);
}

TEST_P(ConsoleTerminalTest, MouseReportsBecomeHeldButtonStates) {
  TmuxSession tmux(Wrapped(dir), Options());
  ASSERT_TRUE(tmux.WaitFor("Bereit")) << tmux.Screen();
  EXPECT_TRUE(tmux.WaitFor("M: 0 0 0 0 P0 V-1")) << tmux.Screen();
  EXPECT_EQ(tmux.Format("#{mouse_sgr_flag}"), "1");
  // Press and release in one write: the press is still seen.
  tmux.SendBytes("\x1b[<0;10;25M\x1b[<0;10;25m");
  EXPECT_TRUE(tmux.WaitFor("M: 0 0 72 192 P1")) << tmux.Screen();
  tmux.SendMouse(2, true, 1, 80);
  EXPECT_TRUE(tmux.WaitFor("M: 0 1 632 0 P1")) << tmux.Screen();
  tmux.SendMouse(2, false, 1, 80);
  tmux.SendMouse(1, true, 3, 3);  // the middle button is never seen
  EXPECT_TRUE(tmux.WaitFor("M: 0 0 16 16 P1")) << tmux.Screen();
  tmux.SendMouse(1, false, 3, 3);
  // Outside 80 x 25 a press holds the button where no cell is, and a release there ends it.
  tmux.SendMouse(0, true, 26, 1);
  EXPECT_TRUE(tmux.WaitFor("M: 1 0 0 200 P2")) << tmux.Screen();
  tmux.SendMouse(0, false, 5, 81);
  EXPECT_TRUE(tmux.WaitFor("M: 0 0 640 32 P2")) << tmux.Screen();
  tmux.SendMouse(0, true, 2, 2);
  EXPECT_TRUE(tmux.WaitFor("M: 1 0 8 8 P3")) << tmux.Screen();
  tmux.SendKeys({"C-q"});
  ExpectGivenBack(tmux);
}

TEST_P(ConsoleTerminalTest, CursorIsShownWhereTheModelShowsIt) {
  TmuxSession tmux(Wrapped(dir), Options());
  ASSERT_TRUE(tmux.WaitFor("Bereit")) << tmux.Screen();
  tmux.SendKeys({"c"});
  ASSERT_TRUE(tmux.WaitFor("K: 99")) << tmux.Screen();
  for (int i = 0; i < 100 && !tmux.CursorVisible(); ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  EXPECT_TRUE(tmux.CursorVisible());
  EXPECT_EQ(tmux.CursorRow(), 10);
  EXPECT_EQ(tmux.CursorColumn(), 10);
  tmux.SendKeys({"h"});
  ASSERT_TRUE(tmux.WaitFor("K: 99 104")) << tmux.Screen();
  EXPECT_FALSE(tmux.CursorVisible());
}

TEST_P(ConsoleTerminalTest, ChangesShowDuringLongWork) {
  TmuxSession tmux(Wrapped(dir), Options());
  ASSERT_TRUE(tmux.WaitFor("Bereit")) << tmux.Screen();
  tmux.SendKeys({"w"});
  EXPECT_TRUE(tmux.WaitFor("Arbeit", 800)) << tmux.Screen();
  EXPECT_TRUE(tmux.WaitFor("fertig")) << tmux.Screen();
}

// Waiting for input, the program sleeps until it comes: no wake-up in between.
TEST_P(ConsoleTerminalTest, WaitsForInputWithoutWakingUp) {
  TmuxSession tmux(Wrapped(dir), Options());
  ASSERT_TRUE(tmux.WaitFor("Bereit")) << tmux.Screen();
  Keys(tmux, {"a"}, "97");
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  const long before = ProcCounter(tmux, "status", "voluntary_ctxt_switches");
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  EXPECT_EQ(ProcCounter(tmux, "status", "voluntary_ctxt_switches"), before);
  Keys(tmux, {"b"}, "97 98");
}

// Polls between pieces of work ask the terminal once a millisecond at most, and the
// ESC that ends the work is still seen.
TEST_P(ConsoleTerminalTest, PollsBetweenWorkSeldomReadTheTerminal) {
  TmuxSession tmux(Wrapped(dir), Options());
  ASSERT_TRUE(tmux.WaitFor("Bereit")) << tmux.Screen();
  tmux.SendKeys({"p"});
  ASSERT_TRUE(tmux.WaitFor("Abfrage")) << tmux.Screen();
  const auto start = std::chrono::steady_clock::now();
  const long reads_before = ProcCounter(tmux, "io", "syscr");
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  tmux.SendKeys({"Escape"});
  ASSERT_TRUE(tmux.WaitFor("Abfragen: ")) << tmux.Screen();
  const long reads = ProcCounter(tmux, "io", "syscr") - reads_before;
  const auto elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(
      std::chrono::steady_clock::now() - start);
  const std::string row = tmux.Row(8);
  const long polls = std::stol(row.substr(row.find(": ") + 2));
  EXPECT_LT(reads, 2 * elapsed.count() + 20) << polls << " polls";
  EXPECT_LT(reads * 10, polls) << reads << " reads";
}

TEST_P(ConsoleTerminalTest, SmallTerminalShowsANoticeUntilLargeEnough) {
  TmuxSession tmux(Wrapped(dir), Options());
  ASSERT_TRUE(tmux.WaitFor("Bereit")) << tmux.Screen();
  tmux.Resize(70, 20);
  EXPECT_TRUE(tmux.WaitFor("zu klein")) << tmux.Screen();
  tmux.SendKeys({"a"});  // input keeps working
  tmux.Resize(100, 30);
  EXPECT_TRUE(tmux.WaitFor("K: 97 ")) << tmux.Screen();
  EXPECT_EQ(tmux.Row(1).substr(0, 15), "ABCD│ä∙↑");
  EXPECT_TRUE(tmux.WaitForGone("zu klein")) << tmux.Screen();
}

TEST_P(ConsoleTerminalTest, HandsTheTerminalToACommandAndTakesItBack) {
  TmuxOptions options = Options();
  options.directory = dir.PathString(".");
  TmuxSession tmux(Wrapped(dir), options);
  ASSERT_TRUE(tmux.WaitFor("Bereit")) << tmux.Screen();
  tmux.SendKeys({"r"});
  ASSERT_TRUE(tmux.WaitFor("K: 114 ")) << tmux.Screen();
  ASSERT_TRUE(WaitForModes(dir.Path("handed_over")));
  EXPECT_EQ(dir.Read("handed_over"), dir.Read("before"));  // normal modes
  tmux.SendKeys({"Up"});  // raw again: a cursor key is one key code
  EXPECT_TRUE(tmux.WaitFor("K: 114 1072 ")) << tmux.Screen();
  EXPECT_EQ(tmux.Row(1).substr(0, 15), "ABCD│ä∙↑");
  tmux.SendKeys({"C-q"});
  ExpectGivenBack(tmux);
}

class ConsoleSignalTest : public ::testing::TestWithParam<int> {};

TEST_P(ConsoleSignalTest, EndingSignalGivesTheTerminalBack) {
  zmt_test::TempDir dir;
  TmuxOptions options;
  options.directory = dir.PathString(".");  // where a core dump would go
  TmuxSession tmux(Wrapped(dir), options);
  ASSERT_TRUE(tmux.WaitFor("V-1")) << tmux.Screen();
  ASSERT_GT(HelperPid(tmux), 0);
  kill(HelperPid(tmux), GetParam());
  ASSERT_TRUE(WaitForModes(dir.Path("after"))) << tmux.Screen();
  EXPECT_EQ(dir.Read("after"), dir.Read("before"));
  EXPECT_EQ(tmux.Format("#{alternate_on}"), "0");
  EXPECT_EQ(tmux.Format("#{mouse_any_flag}#{mouse_button_flag}#{mouse_sgr_flag}"), "000");
  EXPECT_TRUE(tmux.CursorVisible());
  EXPECT_EQ(tmux.WaitForExit(), 128 + GetParam()) << tmux.Screen();
}

std::string SignalName(int number) {
  const char* abbreviation = sigabbrev_np(number);
  return abbreviation ? std::string("SIG") + abbreviation : "SIGRT" + std::to_string(number);
}

// Every signal whose default action ends the process, but the two that are ignored.
std::vector<int> EndingSignals() {
  return {SIGHUP,  SIGINT,  SIGQUIT, SIGILL,  SIGTRAP,  SIGABRT,      SIGBUS,  SIGFPE,
          SIGUSR1, SIGSEGV, SIGUSR2, SIGALRM, SIGTERM,  SIGSTKFLT,    SIGXCPU, SIGVTALRM,
          SIGPROF, SIGIO,   SIGPWR,  SIGSYS,  SIGRTMIN, SIGRTMIN + 5, SIGRTMAX};
}

INSTANTIATE_TEST_SUITE_P(Signals, ConsoleSignalTest, ::testing::ValuesIn(EndingSignals()),
                         [](const auto& test) { return SignalName(test.param); });

// A write into a pipe without a reader, or past the file-size limit, fails instead.
class ConsoleIgnoredSignalTest : public ::testing::TestWithParam<int> {};

TEST_P(ConsoleIgnoredSignalTest, GoesOnAsBefore) {
  zmt_test::TempDir dir;
  TmuxSession tmux(Wrapped(dir));
  ASSERT_TRUE(tmux.WaitFor("V-1")) << tmux.Screen();
  kill(HelperPid(tmux), GetParam());
  tmux.SendKeys({"a"});
  EXPECT_TRUE(tmux.WaitFor("K: 97 ")) << tmux.Screen();
  tmux.SendKeys({"C-q"});
  EXPECT_EQ(tmux.WaitForExit(), 0) << tmux.Screen();
}

INSTANTIATE_TEST_SUITE_P(Signals, ConsoleIgnoredSignalTest, ::testing::Values(SIGPIPE, SIGXFSZ),
                         [](const auto& test) { return SignalName(test.param); });

char ProcessState(int pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string field;
  stat >> field >> field >> field;  // pid, (name), state
  return field.empty() ? '?' : field[0];
}

bool WaitForFormat(const TmuxSession& tmux, const std::string& format, const std::string& value) {
  for (int i = 0; i < 500 && tmux.Format(format) != value; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return tmux.Format(format) == value;
}

// Stopped from outside, the program leaves the terminal as it found it; continued, it takes
// the terminal again and draws its screen anew.
TEST(ConsoleStopTest, AStopGivesTheTerminalBackAndAContinueTakesItAgain) {
  zmt_test::TempDir dir;
  TmuxSession tmux(Wrapped(dir, "job"));
  ASSERT_TRUE(tmux.WaitFor("V-1")) << tmux.Screen();
  const int pid = HelperPid(tmux);
  kill(pid, SIGTSTP);
  for (int i = 0; i < 500 && ProcessState(pid) != 'T'; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  ASSERT_EQ(ProcessState(pid), 'T');
  EXPECT_EQ(tmux.Format("#{alternate_on}"), "0");
  EXPECT_EQ(tmux.Format("#{mouse_any_flag}#{mouse_button_flag}#{mouse_sgr_flag}"), "000");
  EXPECT_TRUE(tmux.CursorVisible());
  const zmt_test::ChildResult modes =
      zmt_test::RunChild({.argv = {"stty", "-g", "-F", tmux.Format("#{pane_tty}")}});
  EXPECT_EQ(modes.output, dir.Read("before"));
  kill(pid, SIGCONT);
  EXPECT_TRUE(WaitForFormat(tmux, "#{alternate_on}", "1"));
  EXPECT_TRUE(WaitForFormat(tmux, "#{mouse_sgr_flag}", "1"));
  EXPECT_TRUE(tmux.WaitFor("Bereit")) << tmux.Screen();  // the alternate screen came back blank
  tmux.SendKeys({"Up"});                                 // raw again: a cursor key is one key code
  EXPECT_TRUE(tmux.WaitFor("K: 1072 ")) << tmux.Screen();
  tmux.SendKeys({"C-q"});
  EXPECT_EQ(tmux.WaitForExit(), 0) << tmux.Screen();
  EXPECT_EQ(dir.Read("after"), dir.Read("before"));
}

// A terminal that has gone, with the hang-up signal blocked or ignored by whoever started the
// program: the program ends as the hang-up would have ended it, instead of reading the end
// of input for ever.
class ConsoleHangUpTest : public ::testing::TestWithParam<bool> {};

TEST_P(ConsoleHangUpTest, TheTerminalGoneEndsTheProgramAsAHangUp) {
  const bool blocked = GetParam();
  int terminal = -1;
  winsize size{};
  size.ws_row = 25;
  size.ws_col = 80;
  const pid_t pid = forkpty(&terminal, nullptr, nullptr, &size);
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    if (blocked) {
      sigset_t hang_up;
      sigemptyset(&hang_up);
      sigaddset(&hang_up, SIGHUP);
      sigprocmask(SIG_BLOCK, &hang_up, nullptr);
    } else {
      signal(SIGHUP, SIG_IGN);
    }
    setenv("TERM", "xterm-256color", 1);
    execl(kEcho.c_str(), kEcho.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  std::string shown;
  char bytes[4096];
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (shown.find("V-1") == std::string::npos && std::chrono::steady_clock::now() < deadline) {
    pollfd in{terminal, POLLIN, 0};
    if (poll(&in, 1, 100) > 0) {
      const ssize_t count = read(terminal, bytes, sizeof bytes);
      if (count <= 0) break;
      shown.append(bytes, static_cast<std::size_t>(count));
    }
  }
  EXPECT_NE(shown.find("V-1"), std::string::npos);
  close(terminal);
  int status = 0;
  for (int i = 0; i < 500 && waitpid(pid, &status, WNOHANG) == 0; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  if (waitpid(pid, &status, WNOHANG) == 0) {
    kill(pid, SIGKILL);
    waitpid(pid, &status, 0);
    ADD_FAILURE() << "still running after its terminal went";
    return;
  }
  EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGHUP) << status;
}

INSTANTIATE_TEST_SUITE_P(Start, ConsoleHangUpTest, ::testing::Bool(), [](const auto& test) {
  return test.param ? std::string("HangUpBlocked") : std::string("HangUpIgnored");
});

TEST(ConsoleInPlaceTest, TakesTheTerminalAtTheFirstCallAndLeavesItsLastScreen) {
  zmt_test::TempDir dir;
  TmuxOptions options;
  options.directory = dir.PathString(".");
  TmuxSession tmux(Wrapped(dir, "inplace"), options);
  ASSERT_TRUE(tmux.WaitFor("Bereit")) << tmux.Screen();
  EXPECT_EQ(tmux.Format("#{alternate_on}"), "0");
  EXPECT_EQ(dir.Read("untouched"), dir.Read("before"));  // opened lazily
  tmux.SendKeys({"C-q"});
  EXPECT_EQ(tmux.WaitForExit(), 0) << tmux.Screen();
  EXPECT_EQ(tmux.Row(1).substr(0, 15), "ABCD│ä∙↑");
  EXPECT_EQ(tmux.CursorRow(), 7);  // below the last line written (row 6)
  EXPECT_EQ(tmux.CursorColumn(), 1);
}

TEST(ConsoleWithoutMouseTest, TerminalWithoutMouseKeyHasNoDriver) {
  zmt_test::TempDir dir;
  TmuxOptions options;
  options.term = "vt100";
  TmuxSession tmux(Wrapped(dir), options);
  ASSERT_TRUE(tmux.WaitFor("V0")) << tmux.Screen();
  EXPECT_EQ(tmux.Format("#{mouse_any_flag}#{mouse_button_flag}#{mouse_sgr_flag}"), "000");
  tmux.SendMouse(0, true, 2, 2);
  tmux.SendKeys({"x"});
  EXPECT_TRUE(tmux.WaitFor("K: 120 ")) << tmux.Screen();  // the report left no stray keys
  EXPECT_TRUE(tmux.WaitFor("M: 0 0 0 0 P0 V0")) << tmux.Screen();
}

TEST(ConsoleWithoutTerminalTest, FullScreenRefusesToStartWithoutATerminal) {
  const zmt_test::ChildResult run = zmt_test::RunChild({.argv = {kEcho}});
  EXPECT_EQ(run.exit_code, 2);
  EXPECT_EQ(run.output, "");
}

// Two terminals that terminfo describes, and two that TERM names without an entry on this
// machine: a terminal program the machine does not know, and a name nothing knows. Those two
// get the built-in xterm-like description, and work as xterm does.
INSTANTIATE_TEST_SUITE_P(Terms, ConsoleTerminalTest,
                         ::testing::Values("tmux-256color", "xterm-256color", kKitty, kMadeUpTerm),
                         [](const auto& test) {
                           const std::string& term = test.param;
                           return term == kKitty ? std::string("kitty")
                                                 : term.substr(0, term.find('-'));
                         });

}  // namespace
