#pragma once
// The program's environment as DOS gives it: variables, the command tail, file search.
// Texts are code page 437; host texts are converted at this boundary.
#include <string>
#include <string_view>

namespace dos {

// Records the program's arguments; called once by main before anything else.
void SetCommandLine(int argc, const char* const* argv);

// The text after "=" of the entry with exactly this name (case counts); empty when none.
std::string EnvironmentValue(std::string_view name);

// The arguments joined by single blanks, up to a CR, without leading blanks, a to z turned
// into A to Z.
std::string CommandTail();

// The name, without path, of the first normal file (not hidden, not a directory) matching the
// pattern (DOS wildcards * and ? in its last component); empty when none does, whatever the
// cause, except an invalid name: error 64.
std::string FindFile(std::string_view pattern);

}  // namespace dos
