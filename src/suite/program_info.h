#pragma once
// What a Linux user asks a program about itself, before the program proper starts.

namespace suite {

// The whole command line is exactly "--help" or "-h": prints `usage` to standard output.
// Exactly "--version": prints the program's version and the suite's. Any other command line
// belongs to the program (`./--help` names a file). True when it answered.
bool AnsweredInfoRequest(int argc, char** argv, const char* program, const char* usage);

}  // namespace suite
