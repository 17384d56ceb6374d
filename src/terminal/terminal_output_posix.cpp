#include "terminal/terminal_output_posix.h"

#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "console/backend.h"
#include "terminal/clock.h"
#include "terminal/terminal_signals_posix.h"

namespace console {
namespace {

constexpr int kOutput = STDOUT_FILENO;

// During long work a change is shown once it has waited this long.
constexpr Millis kWorkFlush{40};

// The keys that end the program work behind the notice, so it names them for the user who
// cannot enlarge the window.
constexpr std::string_view kSizeNotice[] = {
    "Das Fenster ist zu klein.",
    "Bitte auf mindestens 80 x 25 Zeichen vergr\u00f6\u00dfern.",
    "Beenden ohne Sicht: ESC, dann J.",
};

void WriteAll(std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = write(kOutput, bytes.data(), bytes.size());
    if (written > 0) {
      bytes.remove_prefix(static_cast<std::size_t>(written));
    } else if (written < 0 && errno == EAGAIN) {
      pollfd out{kOutput, POLLOUT, 0};
      poll(&out, 1, 100);
    } else if (written < 0 && errno != EINTR) {
      return;  // the terminal is gone
    }
  }
}

// The first `width` characters of a UTF-8 text.
std::string_view Clipped(std::string_view utf8, int width) {
  int characters = 0;
  for (std::size_t i = 0; i < utf8.size(); ++i) {
    const bool starts_character = (static_cast<unsigned char>(utf8[i]) & 0xC0) != 0x80;
    if (starts_character && characters++ == width) return utf8.substr(0, i);
  }
  return utf8;
}

}  // namespace

TerminalOutput::TerminalOutput(TerminalStyle style, TerminalCapabilities capabilities)
    : style_(style), capabilities_(std::move(capabilities)) {}

void TerminalOutput::Start() {
  if (style_ == TerminalStyle::FullScreen) {
    SwitchOn(TerminalMode::AlternateScreen, capabilities_.enter_alternate_screen,
             capabilities_.leave_alternate_screen);
  }
  const TerminalCodes& codes = capabilities_.codes;
  SwitchOn(TerminalMode::Look, "", codes.attributes_off + codes.cursor_shown);
  ReadSize();
  dirty_ = true;
}

void TerminalOutput::ScreenChanged() {
  if (!dirty_) dirty_since_ = Now();
  dirty_ = true;
}

void TerminalOutput::Working(Millis now) {
  if (RedrawPending() || (dirty_ && now - dirty_since_ >= kWorkFlush)) Flush();
}

void TerminalOutput::Bell() {
  pending_ += capabilities_.ring_bell;
  ScreenChanged();
}

void TerminalOutput::Flush() {
  const bool live = WriteLiveText();
  if (TakeRedraw()) {
    ReadSize();
    writer_.Invalidate();
    notice_shown_ = false;
    dirty_ = true;
  }
  if (!dirty_ && pending_.empty()) return;
  std::string out = std::move(pending_);
  pending_.clear();
  if (TooSmall()) {
    if (!notice_shown_) ShowSizeNotice(out);
  } else {
    if (notice_shown_) writer_.Invalidate();
    notice_shown_ = false;
    writer_.Render(CurrentScreen(), rows_, columns_, out);
  }
  dirty_ = false;
  WriteAll(out);
  // Live text has changed again by the next time a change is due to be shown.
  if (live) ScreenChanged();
}

bool TerminalOutput::SwitchMouseOn() {
  if (capabilities_.mouse_on.empty()) return false;
  SwitchOn(TerminalMode::Mouse, capabilities_.mouse_on, capabilities_.mouse_off);
  Flush();
  return true;
}

void TerminalOutput::Leave() {
  Flush();
  std::string out = modes_.Off();
  if (style_ == TerminalStyle::InPlace) {
    // The shell's prompt goes below the launcher's last line.
    out += capabilities_.codes.move_to(std::min(CurrentScreen().cursor_row, rows_), 1) + "\r\n";
  }
  WriteAll(out);
}

void TerminalOutput::HandOver() {
  Flush();
  const Screen& screen = CurrentScreen();
  WriteAll(modes_.OffForHandOver() +
           capabilities_.codes.move_to(std::min(screen.cursor_row, rows_),
                                       std::min(screen.cursor_column, columns_)));
}

void TerminalOutput::TakeBack() {
  ReadSize();
  // A program that ends abruptly leaves its modes on: the terminal goes back as found at start,
  // then ours go on again.
  const TerminalCodes& codes = capabilities_.codes;
  WriteAll(capabilities_.leave_alternate_screen + XtermReportsAndPasteOff() +
           capabilities_.keypad_off + capabilities_.whole_scroll_region(rows_) +
           codes.cursor_shown + codes.attributes_off);
  pending_ += modes_.On();
  writer_.Invalidate();
  dirty_ = true;
}

void TerminalOutput::ReadSize() {
  winsize size{};
  if (ioctl(kOutput, TIOCGWINSZ, &size) == 0 && size.ws_row > 0 && size.ws_col > 0) {
    rows_ = size.ws_row;
    columns_ = size.ws_col;
  }
}

bool TerminalOutput::TooSmall() const {
  return style_ == TerminalStyle::FullScreen && (rows_ < kRows || columns_ < kColumns);
}

void TerminalOutput::ShowSizeNotice(std::string& out) {
  const TerminalCodes& codes = capabilities_.codes;
  out += codes.attributes_off + codes.foreground(7) + codes.background(0) + codes.clear;
  for (int line = 0; line < static_cast<int>(std::size(kSizeNotice)) && line < rows_; ++line) {
    out += codes.move_to(line + 1, 1);
    out += Clipped(kSizeNotice[line], columns_);
  }
  out += codes.cursor_hidden;
  writer_.Invalidate();
  notice_shown_ = true;
}

// Every switch goes onto the stack, so the bytes a signal handler writes follow it.
void TerminalOutput::SwitchOn(TerminalMode mode, std::string_view on, std::string_view off) {
  modes_.SwitchOn(mode, std::string(on), std::string(off), pending_);
  SetSignalRestore(modes_.Off(), modes_.On());
}

}  // namespace console
