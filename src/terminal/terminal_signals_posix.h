#pragma once
// The signals that must not leave the terminal broken. A signal that ends the program first
// writes a fixed restore string (set whenever the modes change) and puts the input modes back;
// a stop gives the terminal back and a continue takes it again. Size changes and continues
// reach the program as a request to draw everything anew, which also ends the input wait:
// no file descriptor is needed for it, however few are free.
#include <poll.h>

#include <string_view>

namespace console {

// For the whole run: a write into a pipe without a reader, or past the file-size limit, fails
// instead of ending the program.
void IgnoreWriteSignals();

// The bytes that switch every terminal mode off, and those that switch them all on again.
void SetSignalRestore(std::string_view off, std::string_view on);
// The program holds the terminal: it has not given it to a started program meanwhile.
void SetTerminalHeld(bool held);

void InstallTerminalSignals();
void RemoveTerminalSignals();

// The terminal has gone: gives it back as far as possible and ends the program as SIGHUP
// does, whether the program was started with SIGHUP ignored or blocked.
[[noreturn]] void EndAsHangUp();

// poll(2) of one descriptor, `timeout_ms` at most (-1: no limit), that a redraw request ends
// as input would, also one asked for just before; a positive result then, with no event.
int PollUnlessRedraw(pollfd& fd, int timeout_ms);
// Whether a redraw was asked for, and taking that request.
bool RedrawPending();
bool TakeRedraw();

}  // namespace console
