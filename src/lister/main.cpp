#include <cstdio>
#include <string>

#include "console/terminal.h"
#include "dos/environment.h"
#include "dos/failure.h"
#include "lister/line_index.h"
#include "lister/lister.h"

int main(int argc, char** argv) {
  dos::SetCommandLine(argc, argv);
  // Before the error handler exists, so only a plain message can tell of it.
  if (!lister::CreateLineIndex()) {
    std::fputs("zmt_list: nicht genug Speicher für den Zeilenindex\n", stderr);
    return 1;
  }
  std::string problem;
  if (!console::OpenTerminal(console::TerminalStyle::FullScreen, problem)) {
    std::fprintf(stderr, "zmt_list: %s\n", problem.c_str());
    return 1;
  }
  return dos::RunProgram(lister::RunLister, console::CloseTerminal);
}
