/*
 * Answers a request for information and ends, or else runs the launcher once on an opened
 * terminal. The command line is recorded before the launcher starts, and what RunProgram returns
 * is the exit code.
 */
#include <string>

#include "dos/environment.h"
#include "dos/failure.h"
#include "launcher/launcher.h"
#include "suite/program_info.h"
#include "terminal/terminal.h"

namespace {

constexpr char kUsage[] =
    "Aufruf: zmt_prgm\n"
    "        zmt_prgm --help | -h | --version\n"
    "\n"
    "Führt den Auftrag aus ZMT_PRGM.CFG im Heimverzeichnis von PC-ZEITOMAT aus:\n"
    "einen Befehl in einem Verzeichnis oder, bei SHELL, die Shell (verlassen mit\n"
    "exit). Danach startet es ZEITOMAT.EXE im Startverzeichnis. Sonst liest es\n"
    "seine Befehlszeile nicht.\n"
    "\n"
    "Umgebung: ZMT_ROM (Heimverzeichnis, sonst das aktuelle Verzeichnis),\n"
    "COMSPEC (der Befehlsinterpreter, sonst SHELL, sonst /bin/sh),\n"
    "ZMT_DRIVE_A bis ZMT_DRIVE_Z.\n"
    "\n"
    "Anleitung: man zmt_prgm\n";

}  // namespace

int main(int argc, char** argv) {
  if (suite::AnsweredInfoRequest(argc, argv, "zmt_prgm", kUsage)) return 0;
  dos::SetCommandLine(argc, argv);
  // Without a terminal the job still runs; there is nobody to tell the problem to.
  std::string problem;
  console::OpenTerminal(console::TerminalStyle::InPlace, problem);
  // RunLauncher ends by exec or by the ProgramEnd that ExitProgram throws, so it is handed to
  // RunProgram, not called here.
  return dos::RunProgram(launcher::RunLauncher, console::CloseTerminal);
}
