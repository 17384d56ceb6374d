#include "lister/program_end.h"

#include <cstdint>
#include <string>

#include "console/mouse.h"
#include "console/screen.h"
#include "dos/error_numbers.h"
#include "dos/processes.h"
#include "lister/dialog.h"
#include "lister/screen_frame.h"
#include "lister/texts.h"

namespace lister {
namespace {

// Failures of a drive, a path or a device may pass once the user has seen to them.
RetryOffer OfferFor(int number) {
  switch (number) {
    case dos::error::kDeviceUnavailable:
    case dos::error::kPermissionDenied:
    case dos::error::kDiskNotReady:
    case dos::error::kAccessRefused:
    case dos::error::kPathNotFound: return RetryOffer::kOffered;
    default: return RetryOffer::kNone;
  }
}

dos::Cp437String MessageFor(int number) {
  switch (number) {
    case dos::error::kBadFileNameOrNumber:
    case dos::error::kFileNotFound:
    case dos::error::kBadFileName: return text::kBadFileName;
    case dos::error::kInputPastEnd: return text::kEmptyFile;
    case dos::error::kTooManyLines: return text::kTooManyLines;
    default:
      if (OfferFor(number) == RetryOffer::kOffered) return text::kAccessRefused;
      // As WriteNumber sets the number off: a blank on either side.
      return text::kGlobalErrorFrom + console::NumberToText(number) + text::kErrorTail;
  }
}

}  // namespace

void GlobalErrorHandler(int number) {
  DrawScreenPart(ScreenPart::kClearedScreen);
  DrawScreenPart(ScreenPart::kTitleLine);
  DrawScreenPart(ScreenPart::kBannerLine);
  const RetryOffer retry = OfferFor(number);
  ShowFailureBox(MessageFor(number), retry);
  if (WaitForOption(retry) == OptionChoice::Escape) EndProgram();
  DrawScreenPart(ScreenPart::kButtonRow);  // then the failed operation runs again
}

void EndProgram() {
  console::MouseHide();
  console::SetColours(7, 0);
  console::SetTextWindow();
  console::ClearScreen();
  dos::ExitProgram();
}

}  // namespace lister
