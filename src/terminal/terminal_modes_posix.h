#pragma once
// The terminal's input modes: the modes as found, and raw input. Both switches are safe to use
// from a signal handler. And the terminal's foreground, as found.
namespace console {

// Remembers the modes of `input_fd` as found; false when it is no terminal.
bool SaveTerminalModes(int input_fd);
void EnterRawMode();
void RestoreTerminalModes();
// A started program that made itself the terminal's foreground (an interactive shell) and was
// killed leaves us in the background, where reading the terminal fails: we take it back.
void TakeForegroundBack();

}  // namespace console
