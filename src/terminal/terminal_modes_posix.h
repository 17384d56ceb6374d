#pragma once
// The terminal's input modes: the modes as found, and raw input. Both switches are safe to use
// from a signal handler.
namespace console {

// Remembers the modes of `input_fd` as found; false when it is no terminal.
bool SaveTerminalModes(int input_fd);
void EnterRawMode();
void RestoreTerminalModes();

}  // namespace console
