/*
 * Runs shell commands and replaces the running program through the DOS layer, checking the outcome
 * by files, error numbers and exit codes. RunCommand returns after its child has ended, so a test
 * can read what the command wrote straight away. A successful StartProgram never returns, so in
 * this process only its failures are tried, and the success runs in a separate helper process. The
 * terminal handover callbacks outlive a single call and are cleared after each fixture test.
 */
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <string>
#include <vector>

#include "dos/directories.h"
#include "dos/processes.h"
#include "support/child_process.h"
#include "support/dos_fixture.h"
#include "support/raised_number.h"

namespace {

using zmt_test::HostCall;
using zmt_test::RaisedNumber;

class ProcessesTest : public zmt_test::DosFixture {
 protected:
  // With COMSPEC unset and SHELL fixed, the commands do not depend on the environment the tests
  // were started from.
  ProcessesTest() {
    host.SetVariable("COMSPEC", std::nullopt);
    host.SetVariable("SHELL", "/bin/sh");
  }
  // Tests register lambdas that capture their locals by reference; these must not stay registered
  // once the test body has ended.
  ~ProcessesTest() override { dos::SetTerminalHandover(nullptr, nullptr); }

  // An interpreter that writes its arguments, one a line, to args.out.
  std::string RecordingInterpreter() {
    const std::string script = dir.PathString("record.sh");
    // The redirection empties args.out on each run, so a run without arguments leaves an empty
    // file and not the arguments of the run before.
    dir.Write("record.sh", "#!/bin/sh\nfor a in \"$@\"; do echo \"$a\"; done > '" +
                               dir.PathString("args.out") + "'\n");
    chmod(script.c_str(), 0755);
    return script;
  }
};

TEST_F(ProcessesTest, RunCommandRunsThroughTheInterpreterAndWaits) {
  // The sleep delays the file, so a call that did not wait would find nothing to read.
  dos::RunCommand("sleep 0.1; echo done > '" + dir.PathString("out") + "'; exit 4");
  EXPECT_EQ(dir.Read("out"), "done\n");  // its exit code is ignored
}

TEST_F(ProcessesTest, InterpreterIsComspecElseShellElseBinSh) {
  const std::string interpreter = RecordingInterpreter();
  host.SetVariable("COMSPEC", interpreter);
  // A SHELL that cannot run shows that COMSPEC is taken first.
  host.SetVariable("SHELL", "/no/such/shell");
  dos::RunCommand("dir \x84");  // the command reaches the host in UTF-8
  EXPECT_EQ(dir.Read("args.out"), "-c\ndir ä\n");
  host.SetVariable("COMSPEC", std::nullopt);
  host.SetVariable("SHELL", interpreter);
  dos::RunCommand("");  // the interpreter alone, for interactive use
  EXPECT_EQ(dir.Read("args.out"), "");
  host.SetVariable("SHELL", std::nullopt);
  dos::RunCommand("echo sh > '" + dir.PathString("sh.out") + "'");
  EXPECT_EQ(dir.Read("sh.out"), "sh\n");
}

TEST_F(ProcessesTest, CommandEndsAtItsFirstCrAndALfIsNoLineBreak) {
  host.SetVariable("COMSPEC", RecordingInterpreter());
  // The LF before "echo b" reaches the interpreter as a blank, and the CR cuts off everything from
  // there on, so one argument "echo a echo b" is left.
  dos::RunCommand("echo a\necho b\r\necho c");
  EXPECT_EQ(dir.Read("args.out"), "-c\necho a echo b\n");
}

TEST_F(ProcessesTest, CommandOver124CharactersIs5) {
  const std::string marker = dir.PathString("m");
  std::string command = "echo x > '" + marker + "'";
  // A shell comment pads the command to exactly 124: its own n characters, 2 for " #" and 122 - n
  // times 'c'. The marker path must be short enough for n to stay within 122.
  command += " #" + std::string(124 - command.size() - 2, 'c');
  ASSERT_EQ(command.size(), 124u);
  dos::RunCommand(command);
  EXPECT_EQ(dir.Read("m"), "x\n");
  // With the first run's marker gone, its absence below proves that the longer command never ran.
  std::filesystem::remove(marker);
  EXPECT_EQ(RaisedNumber([&] { dos::RunCommand(command + "c"); }), 5);
  EXPECT_FALSE(std::filesystem::exists(marker));
}

TEST_F(ProcessesTest, InterpreterThatCannotStartIs5) {
  host.SetVariable("COMSPEC", dir.PathString("missing-shell"));
  EXPECT_EQ(RaisedNumber([] { dos::RunCommand("true"); }), 5);
  dir.Write("not-executable", "#!/bin/sh\n");
  host.SetVariable("COMSPEC", dir.PathString("not-executable"));
  EXPECT_EQ(RaisedNumber([] { dos::RunCommand("true"); }), 5);
  // An error number from the host itself comes through unchanged and does not turn into 5.
  host.FailAt(HostCall::RunChild, 7);
  EXPECT_EQ(RaisedNumber([] { dos::RunCommand("true"); }), 7);
}

TEST_F(ProcessesTest, InterruptsGoToTheChildNotToThisProgram) {
  // $PPID is this test program, which the default action of either signal would end. The sleep
  // keeps the child alive while the signals arrive.
  dos::RunCommand("kill -INT $PPID; kill -QUIT $PPID; sleep 0.1");
  struct sigaction action {};
  sigaction(SIGINT, nullptr, &action);
  EXPECT_EQ(action.sa_handler, SIG_DFL);  // and back afterwards
}

// The programs ignore these for their whole run; a command must find them as usual.
TEST_F(ProcessesTest, ACommandFindsTheWriteSignalsInTheirDefaultState) {
  // Ignored signals stay ignored across an exec, so the child would inherit these two unless
  // RunCommand resets them.
  const auto pipe_was = signal(SIGPIPE, SIG_IGN);
  const auto size_was = signal(SIGXFSZ, SIG_IGN);
  dos::RunCommand("grep SigIgn /proc/$$/status > '" + dir.PathString("ignored") + "'");
  signal(SIGPIPE, pipe_was);
  signal(SIGXFSZ, size_was);
  const std::string line = dir.Read("ignored");
  // SigIgn is a hexadecimal mask in which bit n - 1 stands for signal n; SIGPIPE, 13, is 0x1000.
  const unsigned long ignored = std::stoul(line.substr(line.find(':') + 1), nullptr, 16);
  EXPECT_EQ(ignored & (1ul << (SIGPIPE - 1)), 0u) << line;
  EXPECT_EQ(ignored & (1ul << (SIGXFSZ - 1)), 0u) << line;
}

TEST_F(ProcessesTest, TerminalIsHandedOverAroundTheChild) {
  const std::string marker = dir.PathString("ran");
  std::vector<std::string> events;
  // The child creates the marker, so each callback can tell whether it runs before or after the
  // child; a wrong order records "late" or "early".
  dos::SetTerminalHandover(
      [&] { events.push_back(std::filesystem::exists(marker) ? "late" : "hand over"); },
      [&] { events.push_back(std::filesystem::exists(marker) ? "take back" : "early"); });
  dos::RunCommand("touch '" + marker + "'");
  EXPECT_EQ(events, (std::vector<std::string>{"hand over", "take back"}));
}

TEST_F(ProcessesTest, StartProgramFailuresComeBackToTheCaller) {
  dos::ChangeDrive("D");
  std::vector<std::string> events;
  dos::SetTerminalHandover([&] { events.push_back("hand over"); },
                           [&] { events.push_back("take back"); });
  EXPECT_EQ(RaisedNumber([] { dos::StartProgram("ZEITOMAT.EXE"); }), 53);
  dir.Write("zeitomat.exe", "data");
  EXPECT_EQ(RaisedNumber([] { dos::StartProgram("ZEITOMAT.EXE"); }), 75);
  // Both failures, no such file and a file without execute permission, are found before the
  // terminal is handed over.
  EXPECT_TRUE(events.empty());
  chmod(dir.PathString("zeitomat.exe").c_str(), 0755);
  host.FailAt(HostCall::Exec, 57);
  EXPECT_EQ(RaisedNumber([] { dos::StartProgram("ZEITOMAT.EXE"); }), 57);
  // An exec that fails after the handover takes the terminal back before the error reaches the
  // caller.
  EXPECT_EQ(events, (std::vector<std::string>{"hand over", "take back"}));
  // Error 7 is the exception: it is not raised to the caller but ends the program with exit code
  // 8.
  host.FailAt(HostCall::Exec, 7);
  try {
    dos::StartProgram("ZEITOMAT.EXE");
    ADD_FAILURE() << "no program end";
  } catch (const dos::ProgramEnd& end) {
    EXPECT_EQ(end.exit_code, 8);
  }
}

TEST_F(ProcessesTest, ExitProgramClosesAllFilesAndEndsWithZero) {
  dos::OpenFile("D:\\A.TXT", 4, dos::FileMode::Write);
  try {
    dos::ExitProgram();
  } catch (const dos::ProgramEnd& end) {
    EXPECT_EQ(end.exit_code, 0);
  }
  EXPECT_EQ(dos::NextFreeFileNumber(), 1);
  // Asking for number 4 itself shows that this very file was closed.
  EXPECT_EQ(RaisedNumber([] { dos::FilePosition(4); }), 52);
}

// The starter helper run in `directory`, its program to end with `exit_code`.
zmt_test::ChildResult RunStarter(const std::string& directory, std::vector<std::string> arguments,
                                 const std::string& exit_code) {
  // The helper's path becomes argv[0], ahead of the arguments for the helper.
  arguments.insert(arguments.begin(), std::string(ZMT_HELPER_DIR) + "/start_program");
  return zmt_test::RunChild({.argv = arguments,
                             .directory = directory,
                             .environment = {"ZMT_TEST_EXIT_CODE=" + exit_code}});
}

class StartProgramTest : public ::testing::Test {
 protected:
  StartProgramTest() {
    // The mixed-case name matches neither spelling the tests ask for, so the search has to ignore
    // case.
    std::filesystem::copy_file(std::string(ZMT_HELPER_DIR) + "/print_cwd_and_exit",
                               dir.Path("Zeitomat.exe"));
  }
  zmt_test::TempDir dir;
};

TEST_F(StartProgramTest, TheProgramFoundInTheCurrentDirectoryReplacesThisOne) {
  // The started program reports its directory with symbolic links resolved, so the expected path
  // must be resolved too.
  const std::string real = std::filesystem::canonical(dir.path()).string();
  const zmt_test::ChildResult run = RunStarter(real, {"ZEITOMAT.EXE"}, "7");
  // No "taken back" appears, because the new program has replaced the one that would print it.
  EXPECT_EQ(run.output,
            "handed over\ncwd=" + real + "\nPWD=" + real + "\narg0=" + real + "/Zeitomat.exe\n");
  EXPECT_EQ(run.exit_code, 7);
}

TEST_F(StartProgramTest, TooLittleMemoryEndsWithExitCode8) {
  const zmt_test::ChildResult run =
      RunStarter(dir.path().string(), {"zeitomat.exe", "--huge-environment"}, "0");
  // Here the exec itself fails, so the terminal is taken back; the 8 cannot come from the started
  // program, which was told to end with 0.
  EXPECT_EQ(run.output, "handed over\ntaken back\n");
  EXPECT_EQ(run.exit_code, 8);
}

TEST_F(StartProgramTest, AProgramNotFoundIsAFailureOfTheCaller) {
  const zmt_test::ChildResult run = RunStarter(dir.path().string(), {"MISSING.EXE"}, "0");
  // Empty output means that the search failed before any handover.
  EXPECT_EQ(run.output, "");
  EXPECT_EQ(run.exit_code, 1);  // unhandled 53
}

}  // namespace
