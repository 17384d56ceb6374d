#include "lister/program_end.h"

#include <cstdint>
#include <string>

#include "console/mouse.h"
#include "console/screen.h"
#include "dos/codepage437.h"
#include "dos/processes.h"
#include "lister/dialog.h"
#include "lister/screen_frame.h"

namespace lister {
namespace {

// Failures of a drive, a path or a device may pass once the user has seen to them.
bool OffersRetry(int number) {
  switch (number) {
    case 68:
    case 70:
    case 71:
    case 75:
    case 76:
      return true;
    default:
      return false;
  }
}

std::string MessageFor(int number) {
  switch (number) {
    case 52:
    case 53:
    case 64:
      return dos::Cp437("Ungültiger Dateiname oder Datei nicht gefunden !");
    case 62:
      return dos::Cp437("0-Byte-Datei; Programm abgebrochen !");
    case 255:
      return dos::Cp437("Datei umfaßt mehr als 32767 Zeilen; Programm abgebrochen !");
    default:
      if (OffersRetry(number)) return dos::Cp437("Zugriff auf Datenträger/Pfad verweigert !");
      // As WriteNumber sets the number off: a blank on either side.
      return "Der globale Fehler" + console::NumberToText(number) + " ist aufgetreten.";
  }
}

}  // namespace

void GlobalErrorHandler(int number) {
  DrawScreenPart(1);
  DrawScreenPart(2);
  DrawScreenPart(3);
  const bool retry = OffersRetry(number);
  ShowFailureBox(MessageFor(number), retry);
  if (WaitForOption(retry) == OptionChoice::Escape) EndProgram();
  DrawScreenPart(4);  // then the failed operation runs again
}

void EndProgram() {
  console::MouseHide();
  console::SetColours(7, 0);
  console::SetTextWindow();
  console::ClearScreen();
  dos::ExitProgram();
}

}  // namespace lister
