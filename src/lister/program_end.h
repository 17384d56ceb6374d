#pragma once

namespace lister {

// Installed at start-up: shows the message of the failure and retries or ends the program.
void GlobalErrorHandler(int number);

// Clears the screen to light grey on black and ends the program with exit code 0.
[[noreturn]] void EndProgram();

}  // namespace lister
