#pragma once
// The signals that must not leave the terminal broken. A signal that ends the program first
// writes a fixed restore string (set whenever the modes change) and puts the input modes back;
// a stop gives the terminal back and a continue takes it again. Size changes and continues
// reach the program through a self-pipe, as a request to draw everything anew.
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

// The read end of the redraw pipe; whether a redraw was asked for, and taking that request.
int RedrawFd();
bool RedrawPending();
bool TakeRedraw();

}  // namespace console
