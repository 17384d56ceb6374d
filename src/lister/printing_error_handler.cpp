/*
 * Shows a failure of a running print in the message box and lets the user decide how it goes on.
 * The error number selects the text and whether a retry is offered; PrinterErrorHandler then polls
 * until a choice is made. A normal return means retry, the exception abandons the print.
 */
#include "lister/printing_error_handler.h"

#include <string>

#include "console/screen.h"
#include "dos/failure.h"
#include "lister/configuration.h"
#include "lister/dialog_input.h"
#include "lister/printing_progress.h"
#include "lister/screen_frame.h"

namespace lister {
namespace {

struct PrinterMessage {
  std::string text;  // empty: the generic sentence with the number in it
  bool retry;
};

PrinterMessage MessageFor(int number, std::string_view printer_name) {
  // The first four characters drop the colon: "LPT1:" gives "LPT1".
  const std::string port(printer_name.substr(0, 4));
  switch (number) {
    case 25:
      return {"Drucker (" + port + ") nicht betriebsbereit !", true};
    case 27:
    case 57:
      return {"Druckerfehlfunktion oder fehlendes Papier !", true};
    case 68:
      return {"Schnittstelle " + port + " nicht vorhanden !", false};
    default:
      return {"", false};
  }
}

void ShowMessage(int number, const PrinterMessage& message) {
  console::MoveCursor(11, 10);
  console::SetColours(Scheme().alert, 7);
  if (message.text.empty()) {
    console::WriteText("Der Druckerfehler");
    console::WriteNumber(number);
    console::WriteLine("ist aufgetreten.");
  } else {
    console::WriteLine(message.text);
  }
  console::MoveCursor(13, 10);
  console::SetColours(0, 7);
  console::WriteLine(message.retry ? "Optionen:    [ESC]    [W]iederholen" : "Optionen:    [ESC]");
  // Puts the cursor on the W: the bracket before it stands in column 32.
  if (message.retry) console::MoveCursor(13, 33, 1);
}

}  // namespace

void PrinterErrorHandler(int number, std::string_view printer_name) {
  console::Beep();
  DrawScreenPart(5);
  const PrinterMessage message = MessageFor(number, printer_name);
  ShowMessage(number, message);
  for (;;) {
    switch (PollOptions(message.retry)) {
      case OptionChoice::Escape:
        throw dos::AbandonProcedure{};
      case OptionChoice::Retry:
        // The failure box has replaced the progress box, so that is drawn again before printing
        // goes on.
        ShowPrintProgressBox();
        return;  // the failed operation runs again
      case OptionChoice::None:
        // Leaves only the switch; the loop polls again.
        break;
    }
  }
}

}  // namespace lister
