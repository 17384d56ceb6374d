#pragma once
// What the real terminal shows: frames of the model, the size notice when the window is too
// small, and the modes switched on for them, switched off again on the way out.
#include <string>

#include "console/input/input_decoder.h"
#include "terminal/frame_writer.h"
#include "terminal/terminal.h"
#include "terminal/terminal_mode_stack.h"
#include "terminal/terminfo_posix.h"

namespace console {

class TerminalOutput {
 public:
  TerminalOutput(TerminalStyle style, TerminalCapabilities capabilities);
  TerminalOutput(const TerminalOutput&) = delete;
  TerminalOutput& operator=(const TerminalOutput&) = delete;

  // The terminal is taken: its modes go on with the first frame, which draws everything.
  void Start();

  void ScreenChanged();
  // During long work, and at polls between its pieces, a change is shown once it has waited
  // a while; a size change or a continue after a stop at once.
  void Working(Millis now);
  void Bell();
  // Shows what changed (or the size notice), with the mode strings and bells that wait.
  void Flush();
  bool NoticeShown() const { return notice_shown_; }

  // Mouse reporting on; false when the terminal knows no mouse.
  bool SwitchMouseOn();

  // Every mode off; what the model shows stays on the normal screen (InPlace).
  void Leave();
  // The modes a started program must not find off, the cursor where the model has it. After
  // it, whatever it left on off, as the terminal was found, and ours on again with everything
  // redrawn; also before Start, as nothing was switched on then.
  void HandOver();
  void TakeBack();

 private:
  void ReadSize();
  bool TooSmall() const;
  void ShowSizeNotice(std::string& out);
  void SwitchOn(TerminalMode mode, std::string_view on, std::string_view off);

  TerminalStyle style_;
  TerminalCapabilities capabilities_;
  FrameWriter writer_{capabilities_.codes};
  TerminalModeStack modes_;
  std::string pending_;  // mode strings and bells for the next write
  bool dirty_ = false;
  Millis dirty_since_{0};
  int rows_ = kRows;
  int columns_ = kColumns;
  bool notice_shown_ = false;
};

}  // namespace console
