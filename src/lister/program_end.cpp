#include "lister/program_end.h"

#include <cstdint>
#include <string_view>

#include "console/mouse.h"
#include "console/screen.h"
#include "dos/codepage437.h"
#include "dos/processes.h"
#include "lister/configuration.h"
#include "lister/dialog_input.h"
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

void WriteMessage(int number) {
  switch (number) {
    case 52:
    case 53:
    case 64:
      console::WriteLine(dos::Cp437("Ungültiger Dateiname oder Datei nicht gefunden !"));
      break;
    case 62:
      console::WriteLine(dos::Cp437("0-Byte-Datei; Programm abgebrochen !"));
      break;
    case 255:
      console::WriteLine(dos::Cp437("Datei umfaßt mehr als 32767 Zeilen; Programm abgebrochen !"));
      break;
    default:
      if (OffersRetry(number)) {
        console::WriteLine(dos::Cp437("Zugriff auf Datenträger/Pfad verweigert !"));
      } else {
        console::WriteText("Der globale Fehler");
        console::WriteNumber(number);
        console::WriteLine("ist aufgetreten.");
      }
      break;
  }
}

}  // namespace

void GlobalErrorHandler(int number) {
  DrawScreenPart(1);
  DrawScreenPart(2);
  DrawScreenPart(3);
  const bool retry = OffersRetry(number);
  console::Beep();
  DrawScreenPart(5);
  DrawScreenPart(3);
  console::MoveCursor(11, 10);
  console::SetColours(Scheme().alert, 7);
  WriteMessage(number);
  console::MoveCursor(13, 10);
  console::SetColours(0, 7);
  console::WriteLine(retry ? "Optionen:    [ESC]    [W]iederholen" : "Optionen:    [ESC]");
  if (retry) console::MoveCursor(13, 33, 1);
  for (;;) {
    switch (PollOptions(retry)) {
      case OptionChoice::Escape:
        EndProgram();
      case OptionChoice::Retry:
        DrawScreenPart(4);
        return;  // the failed operation runs again
      case OptionChoice::None:
        break;
    }
  }
}

void EndProgram() {
  console::MouseHide();
  console::SetColours(7, 0);
  console::SetTextWindow();
  console::ClearScreen();
  dos::ExitProgram();
}

}  // namespace lister
