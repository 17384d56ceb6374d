#include "console/terminal.h"

namespace console {

bool OpenTerminal(TerminalStyle, std::string&) { return true; }

void CloseTerminal() {}

}  // namespace console
