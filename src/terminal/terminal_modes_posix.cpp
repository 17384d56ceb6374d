#include "terminal/terminal_modes_posix.h"

#include <signal.h>
#include <termios.h>
#include <unistd.h>

namespace console {
namespace {

termios original{};
termios raw{};
int input = -1;
pid_t foreground = -1;  // our process group, when it had the terminal at start

void Clear(tcflag_t& flags, tcflag_t off) { flags &= ~off; }

}  // namespace

bool SaveTerminalModes(int input_fd) {
  if (tcgetattr(input_fd, &original) != 0) return false;
  input = input_fd;
  if (tcgetpgrp(input_fd) == getpgrp()) foreground = getpgrp();
  raw = original;
  Clear(raw.c_iflag, IGNBRK | BRKINT | PARMRK);  // a break is no signal and no marked byte
  Clear(raw.c_iflag, ISTRIP);                    // keep the eighth bit: UTF-8 input
  Clear(raw.c_iflag, INLCR | IGNCR | ICRNL);     // Enter stays CR (13), Ctrl+J stays LF (10)
  Clear(raw.c_iflag, IXON | IXOFF);              // Ctrl+S and Ctrl+Q are keys, not flow control
  Clear(raw.c_lflag, ECHO | ECHONL);             // keys are never echoed
  Clear(raw.c_lflag, ICANON);                    // bytes come at once, not by lines
  Clear(raw.c_lflag, ISIG);                      // Ctrl+C, Ctrl+\ and Ctrl+Z are keys
  Clear(raw.c_lflag, IEXTEN);                    // Ctrl+V and Ctrl+O are keys too
  Clear(raw.c_cflag, CSIZE | PARENB);            // eight data bits, no parity
  raw.c_cflag |= CS8;
  raw.c_cc[VMIN] = 0;  // a read never waits: the poll decides when to wait
  raw.c_cc[VTIME] = 0;
  // Output processing stays as found: we send no bare line feeds, children expect it on.
  return true;
}

void EnterRawMode() {
  if (input >= 0) tcsetattr(input, TCSANOW, &raw);
}

void TakeForegroundBack() {
  if (input < 0 || foreground < 0 || tcgetpgrp(input) == foreground) return;
  // Called from the background: SIGTTOU would stop us.
  sigset_t stop;
  sigset_t previous;
  sigemptyset(&stop);
  sigaddset(&stop, SIGTTOU);
  pthread_sigmask(SIG_BLOCK, &stop, &previous);
  tcsetpgrp(input, foreground);
  pthread_sigmask(SIG_SETMASK, &previous, nullptr);
}

void RestoreTerminalModes() {
  if (input >= 0) tcsetattr(input, TCSANOW, &original);
}

}  // namespace console
