/*
 * Starts the lister in a fixed order. A request for help or the version is answered first and ends
 * the run with 0, before memory or the terminal is taken. The command line is then kept for
 * RunLister, and the line index is created before the terminal opens. If either of these two
 * fails, a message goes to stderr and the exit code is 1.
 */
#include <cstdio>
#include <string>

#include "dos/environment.h"
#include "dos/failure.h"
#include "lister/line_index.h"
#include "lister/lister.h"
#include "suite/program_info.h"
#include "terminal/terminal.h"

namespace {

constexpr char kUsage[] =
    "Aufruf: zmt_list DATEI\n"
    "        zmt_list --help | -h | --version\n"
    "\n"
    "Zeigt eine DOS-Textdatei im Dateilister von PC-ZEITOMAT 1.00: Zeilen enden\n"
    "mit CR, die Zeichen sind Codepage 437. Die ganze Befehlszeile ist der\n"
    "Dateiname (\\ oder /, Laufwerk X: über ZMT_DRIVE_X).\n"
    "\n"
    "Tasten: \u2191 \u2193 Bild\u2191 Bild\u2193 TAB Umschalt+TAB Pos1 Ende bewegen, \u2190 \u2192 "
    "schieben;\n"
    "S sucht, W sucht weiter, D druckt (LPT1 bis LPT3), ESC und J beenden.\n"
    "Umgebung: ZMT_ROM (Heimverzeichnis mit ZEITOMAT.CFG), ZMT_DRIVE_A bis\n"
    "ZMT_DRIVE_Z, ZMT_LPT1 bis ZMT_LPT3 (Drucker), TERM.\n"
    "Terminal: mindestens 80 x 25, UTF-8.\n"
    "\n"
    "Anleitung: man zmt_list\n";

}  // namespace

int main(int argc, char** argv) {
  if (suite::AnsweredInfoRequest(argc, argv, "zmt_list", kUsage)) return 0;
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
  // RunLister leaves only through the program end, so CloseTerminal is handed over here instead of
  // being called after it.
  return dos::RunProgram(lister::RunLister, console::CloseTerminal);
}
