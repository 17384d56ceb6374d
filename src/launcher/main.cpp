#include <string>

#include "console/terminal.h"
#include "dos/environment.h"
#include "dos/failure.h"
#include "launcher/launcher.h"

int main(int argc, char** argv) {
  dos::SetCommandLine(argc, argv);
  // Without a terminal the job still runs; there is nobody to tell the problem to.
  std::string problem;
  console::OpenTerminal(console::TerminalStyle::InPlace, problem);
  return dos::RunProgram(launcher::RunLauncher, console::CloseTerminal);
}
