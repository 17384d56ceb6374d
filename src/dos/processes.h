#pragma once
// Running programs: the command interpreter as a child, and a program in place of this one.
#include <functional>
#include <string_view>

namespace dos {

// Runs "<interpreter> -c <command>" (the interpreter is COMSPEC, else SHELL, else /bin/sh), or
// the interpreter alone for an empty command, and waits for its end; its exit code is ignored.
// The command ends at its first CR, and a LF in it is a blank. Over 124 characters or an
// interpreter that cannot start: 5. SIGINT and SIGQUIT are ignored while it runs.
void RunCommand(std::string_view command);

// Replaces this program by the file, found case-insensitively in the current directory: of
// several spellings the first that is an executable file (a dangling link gives way); one of
// no known format runs through /bin/sh. Not found: 53; not executable: 75. Too little memory:
// the program ends with exit code 8.
void StartProgram(std::string_view file);

// Closes all files and ends the program with exit code 0 (throws ProgramEnd).
[[noreturn]] void ExitProgram();

// The terminal is handed to a child while it runs, and before an exec: the console installs
// what that means (normal mode, cursor shown, screen flushed) and how it takes it back.
void SetTerminalHandover(std::function<void()> hand_over, std::function<void()> take_back);

}  // namespace dos
