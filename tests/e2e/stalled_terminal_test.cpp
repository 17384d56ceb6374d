// Both programs on a terminal that takes no output, as behind a hung client: its buffer is full
// before they start, so their first drawing waits in a terminal write. A signal that ends them
// still ends them at once, with its own status, and a stop still stops them.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "launcher/launcher_suite.h"
#include "support/numbered_lines.h"
#include "support/temp_dir.h"

namespace zmt_test {
namespace {

using Clock = std::chrono::steady_clock;

// A program on a pseudo-terminal that nobody reads. A leader owns the terminal and starts the
// program in a process group of its own in the terminal's foreground, as a shell with job
// control does: a stop signal is discarded in a group without such a parent.
class StalledTerminal {
 public:
  StalledTerminal(const std::vector<std::string>& argv, const std::string& directory,
                  const std::vector<std::string>& environment) {
    std::vector<char*> args;
    for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
    args.push_back(nullptr);
    std::vector<char*> env;
    for (const std::string& entry : environment) env.push_back(const_cast<char*>(entry.c_str()));
    env.push_back(nullptr);

    winsize size{};
    size.ws_row = 25;
    size.ws_col = 80;
    int terminal = -1;
    int report[2];
    if (openpty(&master_, &terminal, nullptr, nullptr, &size) != 0 || pipe(report) != 0) return;
    leader_ = fork();
    if (leader_ == 0) {
      close(master_);
      close(report[0]);
      setsid();
      ioctl(terminal, TIOCSCTTY, 0);
      Fill(terminal);
      const pid_t program = fork();
      if (program == 0) {
        setpgid(0, 0);
        signal(SIGTTOU, SIG_IGN);
        tcsetpgrp(terminal, getpid());
        signal(SIGTTOU, SIG_DFL);
        for (int fd = 0; fd < 3; ++fd) dup2(terminal, fd);
        close(terminal);
        close(report[1]);
        if (chdir(directory.c_str()) == 0) execve(args[0], args.data(), env.data());
        _exit(127);
      }
      (void)!write(report[1], &program, sizeof program);
      int status = 0;
      waitpid(program, &status, 0);
      _exit(WIFSIGNALED(status) ? 128 + WTERMSIG(status) : WEXITSTATUS(status));
    }
    close(terminal);
    close(report[1]);
    if (read(report[0], &program_, sizeof program_) != sizeof program_) program_ = -1;
    close(report[0]);
  }

  ~StalledTerminal() {
    if (program_ > 0) kill(program_, SIGKILL);
    if (leader_ > 0) waitpid(leader_, nullptr, 0);
    if (master_ >= 0) close(master_);
  }

  StalledTerminal(const StalledTerminal&) = delete;
  StalledTerminal& operator=(const StalledTerminal&) = delete;

  pid_t program() const { return program_; }

  // The program waits in write(2): on the terminal, the only thing it writes to.
  bool WaitUntilWriting() const {
    return Within(std::chrono::seconds(5), [this] {
      std::ifstream syscall("/proc/" + std::to_string(program_) + "/syscall");
      std::string number;
      return syscall >> number && number == std::to_string(SYS_write);
    });
  }

  // Its status, 128 + N after signal N, once it has ended within `limit`.
  std::optional<int> WaitForEnd(std::chrono::milliseconds limit) {
    int status = 0;
    if (!Within(limit, [&] { return waitpid(leader_, &status, WNOHANG) == leader_; })) {
      return std::nullopt;
    }
    leader_ = -1;
    program_ = -1;
    return WEXITSTATUS(status);
  }

  bool WaitForStop(std::chrono::milliseconds limit) const {
    return Within(limit, [this] {
      std::ifstream stat("/proc/" + std::to_string(program_) + "/stat");
      std::string field;
      stat >> field >> field >> field;  // pid, (name), state
      return field == "T";
    });
  }

 private:
  // Writes into the terminal until it takes no more, also after a pause: the terminal moves
  // what it holds on to its reader's side in its own time, which makes room again.
  static void Fill(int terminal) {
    const int flags = fcntl(terminal, F_GETFL);
    fcntl(terminal, F_SETFL, flags | O_NONBLOCK);
    char block[1024];
    std::memset(block, 'x', sizeof block);
    for (bool took = true; took;) {
      took = false;
      while (write(terminal, block, sizeof block) > 0) took = true;
      usleep(20000);
    }
    fcntl(terminal, F_SETFL, flags);
  }

  template <typename Condition>
  static bool Within(std::chrono::milliseconds limit, Condition condition) {
    const auto deadline = Clock::now() + limit;
    while (!condition()) {
      if (Clock::now() >= deadline) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
  }

  int master_ = -1;
  pid_t leader_ = -1;
  pid_t program_ = -1;
};

enum class Program { Lister, Launcher };

struct Case {
  Program program;
  int signal;
};

class StalledTerminalTest : public ::testing::TestWithParam<Case> {
 protected:
  // The lister on a file, or the launcher drawing the banner of its SHELL job.
  StalledTerminal Start() {
    if (GetParam().program == Program::Lister) {
      dir_.Write("TEXT.TXT", NumberedLines(200));
      return StalledTerminal({ZMT_LIST_BINARY, "text.txt"}, dir_.PathString("."),
                             {"TERM=xterm-256color", "ZMT_ROM=" + dir_.PathString(".")});
    }
    suite_.WriteJob("SHELL\r\n\r\n");
    std::vector<std::string> environment = suite_.Environment();
    environment.push_back("TERM=xterm-256color");
    return StalledTerminal({ZMT_PRGM_BINARY}, suite_.dir.PathString("start"), environment);
  }

  TempDir dir_;
  LauncherSuite suite_;
};

TEST_P(StalledTerminalTest, SignalActsWithinASecond) {
  StalledTerminal terminal = Start();
  ASSERT_GT(terminal.program(), 0);
  ASSERT_TRUE(terminal.WaitUntilWriting());
  kill(terminal.program(), GetParam().signal);
  constexpr std::chrono::milliseconds kSecond{1000};
  if (GetParam().signal == SIGTSTP) {
    EXPECT_TRUE(terminal.WaitForStop(kSecond));
  } else {
    EXPECT_EQ(terminal.WaitForEnd(kSecond), 128 + GetParam().signal);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Signals, StalledTerminalTest,
    ::testing::Values(Case{Program::Lister, SIGTERM}, Case{Program::Lister, SIGHUP},
                      Case{Program::Lister, SIGINT}, Case{Program::Lister, SIGTSTP},
                      Case{Program::Launcher, SIGTERM}, Case{Program::Launcher, SIGHUP},
                      Case{Program::Launcher, SIGINT}, Case{Program::Launcher, SIGTSTP}),
    [](const auto& test) {
      return std::string(test.param.program == Program::Lister ? "Lister" : "Launcher") + "SIG" +
             sigabbrev_np(test.param.signal);
    });

}  // namespace
}  // namespace zmt_test
