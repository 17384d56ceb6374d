#include "terminal/terminal_signals_posix.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <vector>

#include "terminal/terminal_modes_posix.h"

namespace console {
namespace {

// Signal handlers read these; they are written in one piece before use, or while the handlers
// cannot run.
struct FixedBytes {
  char bytes[256];
  volatile std::size_t length = 0;

  void Set(std::string_view text) {
    length = 0;
    const std::size_t size = std::min(text.size(), sizeof bytes);
    std::memcpy(bytes, text.data(), size);
    length = size;
  }
  // Never waits: a terminal that takes no output (a hung client) must not hold a signal up.
  // What it does not take at once is given up.
  void Write() const {
    const int flags = fcntl(STDOUT_FILENO, F_GETFL);
    if (flags < 0) return;
    // The flag belongs to the terminal's open file, which the shell shares: set only for this.
    fcntl(STDOUT_FILENO, F_SETFL, flags | O_NONBLOCK);
    for (std::size_t done = 0; done < length;) {
      const ssize_t written = write(STDOUT_FILENO, bytes + done, length - done);
      if (written <= 0 && errno != EINTR) break;
      if (written > 0) done += static_cast<std::size_t>(written);
    }
    fcntl(STDOUT_FILENO, F_SETFL, flags);
  }
};

FixedBytes restore;
FixedBytes resume;
volatile sig_atomic_t held = 0;

volatile sig_atomic_t redraw_asked = 0;

// The signals that ask for a redraw: held off but while the input wait lets them in, so that
// none comes between the look at the request and the wait.
constexpr int kRedrawSignals[] = {SIGWINCH, SIGCONT};

// Faults the program itself caused: the handler must not return into them.
constexpr int kFaultSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGTRAP, SIGSYS, SIGABRT};

// Every other signal whose default action ends the process.
std::vector<int> EndingSignals() {
  std::vector<int> signals = {SIGHUP,    SIGINT,  SIGQUIT,   SIGUSR1, SIGUSR2, SIGALRM, SIGTERM,
                              SIGSTKFLT, SIGXCPU, SIGVTALRM, SIGPROF, SIGIO,   SIGPWR};
  for (int number = SIGRTMIN; number <= SIGRTMAX; ++number) signals.push_back(number);
  return signals;
}

struct Saved {
  int number;
  struct sigaction action;
};
std::vector<Saved> saved;

void GiveBack() {
  restore.Write();
  RestoreTerminalModes();
}

// Lets the signal do what it would have done: the terminal is given back first.
void OnEndingSignal(int number) {
  GiveBack();
  signal(number, SIG_DFL);
  raise(number);
}

void AskRedraw() { redraw_asked = 1; }

void OnResize(int) { AskRedraw(); }

void Install(int number, void (*handler)(int), int flags) {
  struct sigaction action {};
  action.sa_handler = handler;
  sigfillset(&action.sa_mask);  // one handler at a time
  action.sa_flags = flags;
  struct sigaction old {};
  if (sigaction(number, &action, &old) == 0) saved.push_back({number, old});
}

void Unblock(int number) {
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, number);
  sigprocmask(SIG_UNBLOCK, &set, nullptr);
}

// A stop from outside: the terminal as found while stopped, the program's again after.
void OnStop(int) {
  const int saved_errno = errno;
  const bool was_held = held;
  if (was_held) GiveBack();
  signal(SIGTSTP, SIG_DFL);
  Unblock(SIGTSTP);
  raise(SIGTSTP);  // stopped here until continued
  struct sigaction again {};
  again.sa_handler = OnStop;
  sigfillset(&again.sa_mask);
  again.sa_flags = SA_RESTART;
  sigaction(SIGTSTP, &again, nullptr);
  if (was_held) {
    EnterRawMode();
    resume.Write();
  }
  AskRedraw();
  errno = saved_errno;
}

// Whoever stopped the program, its screen may have been written over meanwhile.
void OnContinue(int) { AskRedraw(); }

}  // namespace

void IgnoreWriteSignals() {
  signal(SIGPIPE, SIG_IGN);
  signal(SIGXFSZ, SIG_IGN);
}

void SetSignalRestore(std::string_view off, std::string_view on) {
  restore.Set(off);
  resume.Set(on);
}

void SetTerminalHeld(bool is_held) { held = is_held ? 1 : 0; }

void InstallTerminalSignals() {
  if (!saved.empty()) return;
  for (int number : EndingSignals()) Install(number, OnEndingSignal, 0);
  for (int number : kFaultSignals)
    Install(number, OnEndingSignal, static_cast<int>(SA_RESETHAND | SA_NODEFER));
  Install(SIGTSTP, OnStop, SA_RESTART);
  Install(SIGWINCH, OnResize, SA_RESTART);
  Install(SIGCONT, OnContinue, SA_RESTART);
}

void RemoveTerminalSignals() {
  for (const Saved& entry : saved) sigaction(entry.number, &entry.action, nullptr);
  saved.clear();
}

void EndAsHangUp() {
  GiveBack();
  signal(SIGHUP, SIG_DFL);
  Unblock(SIGHUP);
  raise(SIGHUP);
  _exit(128 + SIGHUP);  // only if the signal could not end the program
}

int PollUnlessRedraw(pollfd& fd, int timeout_ms) {
  sigset_t redraw;
  sigemptyset(&redraw);
  for (int number : kRedrawSignals) sigaddset(&redraw, number);
  sigset_t before;
  sigprocmask(SIG_BLOCK, &redraw, &before);
  int ready = 1;
  if (!redraw_asked) {
    sigset_t waiting = before;
    for (int number : kRedrawSignals) sigdelset(&waiting, number);
    const timespec limit{timeout_ms / 1000, timeout_ms % 1000 * 1000000L};
    ready = ppoll(&fd, 1, timeout_ms < 0 ? nullptr : &limit, &waiting);
  }
  sigprocmask(SIG_SETMASK, &before, nullptr);
  return ready;
}

bool RedrawPending() { return redraw_asked != 0; }

bool TakeRedraw() {
  if (!redraw_asked) return false;
  redraw_asked = 0;
  return true;
}

}  // namespace console
