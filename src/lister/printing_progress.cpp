#include "lister/printing_progress.h"

#include "console/mouse.h"
#include "console/screen.h"
#include "lister/screen_frame.h"

namespace lister {
namespace {

// The last 5 characters of the number's text after adding 100000: leading zeros, no sign.
std::string FiveDigits(int value) {
  const std::string text = console::NumberToText(value + 100000);
  return text.substr(text.size() - 5);
}

}  // namespace

void ShowPrintProgressBox() {
  DrawScreenPart(5);
  console::MouseHide();
  console::MoveCursor(11, 10);
  console::SetColours(0, 7);
  console::WriteLine("Die geladene Datei wird ausgedruckt...");
  console::MoveCursor(13, 10);
  console::WriteLine("Optionen:    [ESC]");
  console::MouseShow();
}

std::string PrintProgressText(int line, int total) {
  return FiveDigits(line) + ":" + FiveDigits(total);
}

}  // namespace lister
