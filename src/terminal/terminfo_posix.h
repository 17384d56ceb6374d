#pragma once
// What the terminal named by TERM can do, read from terminfo.
#include <optional>
#include <string>

#include "terminal/terminal_capabilities.h"

namespace console {

// None, with `problem` set, when the terminal cannot place the cursor or TERM names none.
// Where TERM names a terminal that has no entry, the xterm-like description stands in, and
// `note` says so: a line for standard error once the terminal is given back.
std::optional<TerminalCapabilities> ReadTerminfo(int fd, std::string& problem, std::string& note);

}  // namespace console
