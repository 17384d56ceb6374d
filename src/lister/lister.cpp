#include "lister/lister.h"

#include "console/mouse.h"
#include "console/screen.h"
#include "dos/environment.h"
#include "dos/error_numbers.h"
#include "dos/failure.h"
#include "dos/files.h"
#include "dos/printers.h"
#include "lister/command_loop.h"
#include "lister/configuration.h"
#include "lister/dialog.h"
#include "lister/line_index.h"
#include "lister/page_view.h"
#include "lister/program_end.h"
#include "lister/screen_frame.h"
#include "lister/state.h"
#include "lister/texts.h"

namespace lister {

void RunLister() {
  const dos::ScopedFailureHandler handler(GlobalErrorHandler);
  ReadConfig();
  console::MouseReset();
  console::MouseShow();
  FileName = dos::CommandTail();
  DrawScreenPart(ScreenPart::kClearedScreen);
  DrawScreenPart(ScreenPart::kTitleLine);
  DrawScreenPart(ScreenPart::kBannerLine);
  DrawScreenPart(ScreenPart::kDialogBox);
  FileNumber = dos::NextFreeFileNumber();
  // A printer port opens for writing only: named as the file to show it is refused, as a bad
  // file mode, before anything touches the port.
  if (dos::PrinterPort(FileName) != 0) dos::Service([] { dos::Fail(dos::error::kBadFileMode); });
  dos::OpenFile(FileName, FileNumber, dos::FileMode::Read);
  WriteDialogText(text::kLoading, text::kPleaseWait);
  LoadLineIndex();
  TopLine = 1;
  ColumnOffset = 1;
  ShowPage(Highlight::kNone);
  DrawScreenPart(ScreenPart::kButtonRow);
  CommandLoop();
}

}  // namespace lister
