#pragma once
// The real terminal behind the console. Each program opens it once in main.
#include <string>

namespace console {

enum class TerminalStyle {
  FullScreen,  // the lister: alternate screen, size notice, needs a terminal
  InPlace,     // the launcher: normal screen, only from the first console call on
};

// Opens the terminal for the console. Returns false (with `problem` set to a one-line
// message) when a FullScreen program has no terminal; an InPlace program then runs
// without one (the model is kept, nothing is drawn).
bool OpenTerminal(TerminalStyle style, std::string& problem);

// Gives the terminal back as it was found (modes, cursor, mouse reporting, colours, alternate
// screen); what stays on the normal screen is the last screen. Safe to call more than once.
void CloseTerminal();

}  // namespace console
