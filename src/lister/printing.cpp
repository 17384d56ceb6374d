#include "lister/printing.h"

#include <array>
#include <cstdint>

#include "console/backend.h"
#include "console/key_codes.h"
#include "console/keyboard.h"
#include "console/mouse.h"
#include "console/screen.h"
#include "dos/error_numbers.h"
#include "dos/failure.h"
#include "dos/files.h"
#include "lister/dialog.h"
#include "lister/line_index.h"
#include "lister/page_view.h"
#include "lister/screen_frame.h"
#include "lister/state.h"
#include "lister/texts.h"

namespace lister {
namespace {

using console::key::kEnter;
using console::key::kEscape;
constexpr int kProgressColumn = 60;

// Row 13 of the device dialog: the bracketed labels stand for their keys.
constexpr std::array<ClickZone, 4> kDeviceZones{{
    kEscapeLabel,
    {32, 37, '1'},
    {42, 47, '2'},
    {52, 57, '3'},
}};

std::int16_t DeviceKey(const DialogInput& input) {
  const std::int16_t key = input.KeyOn(kOptionsRow, kDeviceZones);
  return key == kEnter ? std::int16_t{'1'} : key;
}

void ShowDeviceDialog() {
  DrawScreenPart(ScreenPart::kDialogBox);
  DrawScreenPart(ScreenPart::kBannerLine);
  console::MouseHide();
  WriteDialogText(text::kDeviceQuestion, text::kEscapeOption + text::kDeviceOptions);
  console::MoveCursor(kOptionsRow, 36, 1);  // on the 1 of LPT[1]
  console::MouseShow();
}

void BackToPage() {
  ShowPage(Highlight::kNone);
  DrawScreenPart(ScreenPart::kButtonRow);
  console::MouseShow();
}

// The progress of the print under way. The box shows it for the line about to be printed;
// it is written there when the screen is shown and when the print ends, not for every line.
struct PrintProgress {
  int line = 0;
  int total = 0;
  bool shown = false;  // the progress box stands, and a line has begun since it was drawn
};
PrintProgress Progress;

void WriteProgress() {
  if (!Progress.shown) return;
  console::MoveCursor(kMessageRow, kProgressColumn);
  console::WriteLine(dos::Cp437String::FromBytes(PrintProgressText(Progress.line, Progress.total)));
}

// For the time a print sends its lines.
class LiveProgress {
 public:
  explicit LiveProgress(int total) {
    Progress = {.total = total};
    console::SetLiveText(WriteProgress);
  }
  ~LiveProgress() {
    console::SetLiveText(nullptr);
    Progress.shown = false;
  }
  LiveProgress(const LiveProgress&) = delete;
  LiveProgress& operator=(const LiveProgress&) = delete;

  void At(int line) const {
    Progress.line = line;
    Progress.shown = true;
  }
};

// Sends lines 1 to the last one loaded, until a stop; `channel` is set as soon as the number
// is taken, so that the caller can release it however this ends. The count of the index ends
// the print, not the file's end: a file that grows meanwhile (the print going into the shown
// file itself) would never end. A file cut short ends the print where its data ends.
void SendFile(const std::string& printer_name, std::int16_t& channel) {
  PositionAtLine(1);
  channel = dos::NextFreeFileNumber();
  dos::OpenFile(printer_name, channel, dos::FileMode::Write);
  ShowPrintProgressBox();
  const LiveProgress live(LineLimit - 1);
  for (int line = 1; line <= Progress.total && !dos::AtEndOfFile(FileNumber); ++line) {
    live.At(line);
    dos::PassLineOn(FileNumber, channel);
    if (PollOptions(RetryOffer::kNone) == OptionChoice::Escape) break;
  }
  WriteProgress();
}

// A run that ends keeps no channel: otherwise every print would hold a file number until the
// numbers run out. After an abandoned run the user has already seen its failure, so a failure
// of the close is not shown a second time.
void ReleaseChannel(std::int16_t channel, bool report_failure) {
  if (channel == 0) return;
  if (report_failure) {
    dos::Procedure([channel] { dos::CloseFile(channel); });
    return;
  }
  dos::ScopedFailureHandler quiet(dos::Abandon);
  dos::Procedure([channel] { dos::CloseFile(channel); });
}

// The last 5 characters of the number's text after adding 100000: leading zeros, no sign.
std::string FiveDigits(int value) {
  const std::string text = console::NumberToText(value + 100000).bytes();
  return text.substr(text.size() - 5);
}

struct PrinterMessage {
  dos::Cp437String text;
  RetryOffer retry;
};

PrinterMessage MessageFor(int number, std::string_view printer_name) {
  const auto port = dos::Cp437Text::FromBytes(printer_name.substr(0, 4));
  switch (number) {
    case dos::error::kDeviceFault:
      return {text::kPrinterOffLineFrom + port + text::kPrinterOffLineTail, RetryOffer::kOffered};
    case dos::error::kOutOfPaper:
    case dos::error::kDeviceIoError: return {text::kPrinterFault, RetryOffer::kOffered};
    case dos::error::kDeviceUnavailable:
      return {text::kNoPortFrom + port + text::kNoPortTail, RetryOffer::kNone};
    default:
      // As WriteNumber sets the number off: a blank on either side.
      return {text::kPrinterErrorFrom + console::NumberToText(number) + text::kErrorTail,
              RetryOffer::kNone};
  }
}

}  // namespace

void ChoosePrinter() {
  ShowDeviceDialog();
  for (;;) {
    const std::int16_t key = DeviceKey(PollInput());
    if (key == kEscape) break;
    if (key >= '1' && key <= '3') {
      PrintFile(std::string("LPT") + static_cast<char>(key) + ":");
      break;
    }
  }
  BackToPage();
}

void PrintFile(const std::string& printer_name) {
  dos::ScopedFailureHandler handler(
      [&printer_name](int number) { PrinterErrorHandler(number, printer_name); });
  std::int16_t channel = 0;
  const bool abandoned = !dos::Procedure([&] { SendFile(printer_name, channel); });
  ReleaseChannel(channel, !abandoned);
  // Keys typed during the print were meant for it: none reaches the command loop.
  console::DropTypeAhead();
}

void ShowPrintProgressBox() {
  DrawScreenPart(ScreenPart::kDialogBox);
  console::MouseHide();
  WriteDialogText(text::kPrinting, text::kEscapeOption);
  console::MouseShow();
}

std::string PrintProgressText(int line, int total) {
  return FiveDigits(line) + ":" + FiveDigits(total);
}

void PrinterErrorHandler(int number, std::string_view printer_name) {
  // The failure box takes the progress box's place, and a retry draws that anew without it.
  Progress.shown = false;
  const PrinterMessage message = MessageFor(number, printer_name);
  ShowFailureBox(message.text, message.retry);
  if (WaitForOption(message.retry) == OptionChoice::Escape) throw dos::AbandonProcedure{};
  ShowPrintProgressBox();  // then the failed operation runs again
}

}  // namespace lister
