#pragma once
// The terminal's modes and the signals that must not leave it raw: the saved modes, raw input,
// and a fixed restore string that signal handlers can write before the signal takes its
// ordinary course. Window size changes arrive through a self-pipe.
#include <string_view>

namespace console {

// Remembers the modes of `input_fd` as found; false when it is no terminal.
bool SaveTerminalModes(int input_fd, int output_fd);
void EnterRawMode();
void RestoreTerminalModes();

// What a handler writes before the program dies of a signal; set whenever it changes.
void SetEmergencyRestore(std::string_view bytes);

void InstallTerminalSignals();
void RemoveTerminalSignals();

// The read end of the size-change pipe, and whether a size change came since the last call.
int ResizeFd();
bool TakeResize();
bool ResizePending();

}  // namespace console
