#include "console/terminal_modes_posix.h"

#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>

namespace console {
namespace {

termios original{};
int input = -1;
int output = -1;

// Signal handlers read these; they are written only while the handlers are not installed or
// in one piece before use.
char restore_bytes[256];
volatile std::size_t restore_length = 0;

int resize_pipe[2] = {-1, -1};
volatile sig_atomic_t resized = 0;  // spares a read of the pipe on every poll

constexpr int kEndingSignals[] = {SIGTERM, SIGHUP, SIGINT, SIGQUIT};
constexpr int kCrashSignals[] = {SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL};

struct sigaction saved_ending[std::size(kEndingSignals)];
struct sigaction saved_crash[std::size(kCrashSignals)];
struct sigaction saved_resize;
bool installed = false;

// Gives the terminal back, then lets the signal do what it would have done.
void OnFatalSignal(int number) {
  const std::size_t length = restore_length;
  if (output >= 0) {
    const ssize_t written = write(output, restore_bytes, length);
    (void)written;  // nothing more can be done from here
  }
  if (input >= 0) tcsetattr(input, TCSANOW, &original);
  signal(number, SIG_DFL);
  raise(number);
}

void OnResize(int) {
  const int saved_errno = errno;
  resized = 1;
  const char byte = 1;
  const ssize_t written = write(resize_pipe[1], &byte, 1);
  (void)written;  // a full pipe means a redraw is pending anyway
  errno = saved_errno;
}

void Install(int number, void (*handler)(int), int flags, struct sigaction& saved) {
  struct sigaction action {};
  action.sa_handler = handler;
  sigemptyset(&action.sa_mask);
  action.sa_flags = flags;
  sigaction(number, &action, &saved);
}

}  // namespace

bool SaveTerminalModes(int input_fd, int output_fd) {
  if (tcgetattr(input_fd, &original) != 0) return false;
  input = input_fd;
  output = output_fd;
  return true;
}

void EnterRawMode() {
  termios raw = original;
  raw.c_iflag &= ~(IGNBRK | BRKINT | PARMRK);  // a break is no signal and no marked byte
  raw.c_iflag &= ~ISTRIP;                      // keep the eighth bit: UTF-8 input
  raw.c_iflag &= ~(INLCR | IGNCR | ICRNL);     // Enter stays CR (13), Ctrl+J stays LF (10)
  raw.c_iflag &= ~(IXON | IXOFF);              // Ctrl+S and Ctrl+Q are keys, not flow control
  raw.c_lflag &= ~(ECHO | ECHONL);             // keys are never echoed
  raw.c_lflag &= ~ICANON;                      // bytes come at once, not by lines
  raw.c_lflag &= ~ISIG;                        // Ctrl+C, Ctrl+\ and Ctrl+Z are keys
  raw.c_lflag &= ~IEXTEN;                      // Ctrl+V and Ctrl+O are keys too
  raw.c_cflag &= ~(CSIZE | PARENB);            // eight data bits, no parity
  raw.c_cflag |= CS8;
  raw.c_cc[VMIN] = 0;   // a read never waits: the poll decides when to wait
  raw.c_cc[VTIME] = 0;
  // Output processing stays as found: we send no bare line feeds, children expect it on.
  tcsetattr(input, TCSANOW, &raw);
}

void RestoreTerminalModes() {
  if (input >= 0) tcsetattr(input, TCSANOW, &original);
}

void SetEmergencyRestore(std::string_view bytes) {
  restore_length = 0;
  const std::size_t length = std::min(bytes.size(), sizeof restore_bytes);
  std::memcpy(restore_bytes, bytes.data(), length);
  restore_length = length;
}

void InstallTerminalSignals() {
  if (installed) return;
  if (resize_pipe[0] < 0 && pipe2(resize_pipe, O_NONBLOCK | O_CLOEXEC) != 0) {
    resize_pipe[0] = resize_pipe[1] = -1;
  }
  for (std::size_t i = 0; i < std::size(kEndingSignals); ++i) {
    Install(kEndingSignals[i], OnFatalSignal, 0, saved_ending[i]);
  }
  for (std::size_t i = 0; i < std::size(kCrashSignals); ++i) {
    Install(kCrashSignals[i], OnFatalSignal, SA_RESETHAND | SA_NODEFER, saved_crash[i]);
  }
  if (resize_pipe[1] >= 0) Install(SIGWINCH, OnResize, SA_RESTART, saved_resize);
  installed = true;
}

void RemoveTerminalSignals() {
  if (!installed) return;
  for (std::size_t i = 0; i < std::size(kEndingSignals); ++i) {
    sigaction(kEndingSignals[i], &saved_ending[i], nullptr);
  }
  for (std::size_t i = 0; i < std::size(kCrashSignals); ++i) {
    sigaction(kCrashSignals[i], &saved_crash[i], nullptr);
  }
  if (resize_pipe[1] >= 0) sigaction(SIGWINCH, &saved_resize, nullptr);
  installed = false;
}

int ResizeFd() { return resize_pipe[0]; }

bool ResizePending() { return resized != 0; }

bool TakeResize() {
  if (!resized) return false;
  resized = 0;
  char bytes[64];
  while (read(resize_pipe[0], bytes, sizeof bytes) > 0) {
  }
  return true;
}

}  // namespace console
