#include "console/terminal.h"

#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <optional>

#include "console/frame_writer.h"
#include "console/backend.h"
#include "console/input_decoder.h"
#include "console/mouse_driver.h"
#include "console/terminfo_posix.h"
#include "console/terminal_modes_posix.h"
#include "dos/processes.h"

namespace console {
namespace {

constexpr int kInput = STDIN_FILENO;
constexpr int kOutput = STDOUT_FILENO;

// A poll with nothing to do waits this long at most; input ends the wait at once. After a
// longer quiet spell the waits grow, since each wake-up costs a little.
constexpr Millis kIdleWait{20};
constexpr Millis kQuietWait{100};
constexpr int kWaitsBeforeQuiet = 25;
// A held mouse button repeats as a held key does: a click acts once, a button held past the
// delay repeats at a steady rate.
constexpr Millis kHeldRepeatDelay{300};
constexpr Millis kHeldRepeatInterval{30};
// During long work a change is shown once it has waited this long.
constexpr Millis kWorkFlush{40};

constexpr std::string_view kMouseOn = "\x1B[?1000h\x1B[?1002h\x1B[?1006h";
constexpr std::string_view kMouseOff = "\x1B[?1006l\x1B[?1002l\x1B[?1000l";

constexpr std::string_view kSizeNotice[] = {
    "Das Fenster ist zu klein.",
    "Bitte auf mindestens 80 x 25 Zeichen vergr\u00f6\u00dfern.",
};

Millis Now() {
  return std::chrono::duration_cast<Millis>(std::chrono::steady_clock::now().time_since_epoch());
}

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

class TerminalBackend final : public Backend, private InputSink {
 public:
  explicit TerminalBackend(TerminalStyle style) : style_(style) {}

  // Takes the terminal over; false (with `problem`) when it cannot be used.
  bool Activate(std::string& problem) {
    if (phase_ != Phase::Waiting) return phase_ == Phase::Active;
    phase_ = Phase::Unusable;
    if (!isatty(kInput) || !isatty(kOutput)) {
      problem = "Kein Terminal: Ein- und Ausgabe m\u00fcssen ein Terminal sein.";
      return false;
    }
    capabilities_ = ReadTerminfo(kOutput, problem);
    if (!capabilities_ || !SaveTerminalModes(kInput, kOutput)) {
      if (problem.empty()) problem = "Das Terminal l\u00e4sst sich nicht einstellen.";
      return false;
    }
    writer_.emplace(capabilities_->codes);
    phase_ = Phase::Active;
    UpdateEmergencyRestore();
    InstallTerminalSignals();
    EnterRawMode();
    if (style_ == TerminalStyle::FullScreen) pending_ += capabilities_->enter_alternate_screen;
    ReadSize();
    dirty_ = true;
    std::atexit([] { CloseTerminal(); });
    return true;
  }

  // Gives the terminal back; what the model shows stays on the normal screen (InPlace).
  void Close() {
    if (phase_ != Phase::Active) return;
    Flush();
    std::string out;
    if (mouse_on_) out += kMouseOff;
    const TerminalCodes& codes = capabilities_->codes;
    out += codes.attributes_off;
    if (style_ == TerminalStyle::FullScreen) {
      out += capabilities_->leave_alternate_screen;
    } else {
      // The shell's prompt goes below the launcher's last line.
      out += codes.move_to(std::min(CurrentScreen().cursor_row, rows_), 1) + "\r\n";
    }
    out += codes.cursor_shown;
    WriteAll(out);
    RestoreTerminalModes();
    RemoveTerminalSignals();
    phase_ = Phase::Closed;
  }

  void HandOver() {
    if (phase_ != Phase::Active) return;
    Flush();
    const TerminalCodes& codes = capabilities_->codes;
    std::string out;
    if (mouse_on_) out += kMouseOff;
    out += codes.attributes_off;
    const Screen& screen = CurrentScreen();
    out += codes.move_to(std::min(screen.cursor_row, rows_), std::min(screen.cursor_column, columns_));
    out += codes.cursor_shown;
    WriteAll(out);
    RestoreTerminalModes();
  }

  void TakeBack() {
    if (phase_ != Phase::Active) return;
    EnterRawMode();
    if (mouse_on_) pending_ += kMouseOn;
    ReadSize();
    writer_->Invalidate();
    dirty_ = true;
  }

  void ScreenChanged() override {
    if (!Usable()) return;
    if (!dirty_) dirty_since_ = Now();
    dirty_ = true;
  }

  void Working() override {
    if (Usable() && dirty_ && Now() - dirty_since_ >= kWorkFlush) Flush();
  }

  void Bell() override {
    if (!Usable()) return;
    pending_ += capabilities_->ring_bell;
    ScreenChanged();
  }

  std::int16_t PollKey(bool idle) override {
    Pump(idle);
    if (keys_waiting_ == 0) return 0;
    const std::int16_t key = keys_[first_key_];
    first_key_ = (first_key_ + 1) % keys_.size();
    --keys_waiting_;
    return key;
  }

  bool PollMouse(bool idle, bool drew) override {
    if (Pump(idle)) {
      held_repeats_ = 0;
      return true;
    }
    if (!drew || !MouseInput().Held()) return false;
    // Waiting for the release paces the repeat; the release ends the wait at once.
    if (Wait(held_repeats_ == 0 ? kHeldRepeatDelay : kHeldRepeatInterval)) Decode();
    held_repeats_ = arrived_ ? 0 : held_repeats_ + 1;
    return arrived_;
  }

  bool ResetMouse() override {
    if (!Usable() || !capabilities_->mouse) return false;
    if (!mouse_on_) pending_ += kMouseOn;
    mouse_on_ = true;
    UpdateEmergencyRestore();
    Flush();
    return true;
  }

 private:
  enum class Phase { Waiting, Active, Unusable, Closed };

  // InPlace takes the terminal at the first console call, not before.
  bool Usable() {
    std::string ignored;
    // The message is dropped here; after a failure the console calls simply draw nothing.
    return phase_ == Phase::Active || (phase_ == Phase::Waiting && Activate(ignored));
  }

  void Key(std::int16_t key_code) override {
    arrived_ = true;
    if (keys_waiting_ == keys_.size()) return;  // a full type-ahead buffer drops the key
    keys_[(first_key_ + keys_waiting_) % keys_.size()] = key_code;
    ++keys_waiting_;
  }

  void Mouse(const MouseReport& report) override {
    arrived_ = true;
    MouseInput().Add(report);
  }

  void UpdateEmergencyRestore() {
    std::string bytes;
    if (mouse_on_) bytes += kMouseOff;
    bytes += capabilities_->codes.attributes_off;
    bytes += capabilities_->codes.cursor_shown;
    if (style_ == TerminalStyle::FullScreen) bytes += capabilities_->leave_alternate_screen;
    SetEmergencyRestore(bytes);
  }

  void ReadSize() {
    winsize size{};
    if (ioctl(kOutput, TIOCGWINSZ, &size) == 0 && size.ws_row > 0 && size.ws_col > 0) {
      rows_ = size.ws_row;
      columns_ = size.ws_col;
    }
  }

  bool TooSmall() const {
    return style_ == TerminalStyle::FullScreen && (rows_ < kRows || columns_ < kColumns);
  }

  void Flush() {
    if (TakeResize()) {
      ReadSize();
      writer_->Invalidate();
      notice_shown_ = false;
      dirty_ = true;
    }
    if (!dirty_ && pending_.empty()) return;
    std::string out = std::move(pending_);
    pending_.clear();
    if (TooSmall()) {
      if (!notice_shown_) ShowSizeNotice(out);
    } else {
      if (notice_shown_) writer_->Invalidate();
      notice_shown_ = false;
      writer_->Render(CurrentScreen(), rows_, columns_, out);
    }
    dirty_ = false;
    WriteAll(out);
  }

  void ShowSizeNotice(std::string& out) {
    const TerminalCodes& codes = capabilities_->codes;
    out += codes.attributes_off + codes.foreground(7) + codes.background(0) + codes.clear;
    for (int line = 0; line < static_cast<int>(std::size(kSizeNotice)) && line < rows_; ++line) {
      out += codes.move_to(line + 1, 1);
      out += Clipped(kSizeNotice[line], columns_);
    }
    out += codes.cursor_hidden;
    writer_->Invalidate();
    notice_shown_ = true;
  }

  // Shows the model, then takes in what the terminal sent. True when something arrived.
  bool Pump(bool idle) {
    if (!Usable()) return false;
    arrived_ = false;
    Flush();
    Decode();
    if (!arrived_ && keys_waiting_ == 0 && idle) {
      if (Wait(quiet_waits_ < kWaitsBeforeQuiet ? kIdleWait : kQuietWait)) {
        Flush();
        Decode();
      } else {
        TimeOut();
      }
    }
    quiet_waits_ = idle && !arrived_ ? quiet_waits_ + 1 : 0;
    return arrived_;
  }

  // Feeds input bytes until a key is waiting, so that keys keep their order with the rest.
  // Bytes count as arriving when they were read, however late they are decoded: bytes of one
  // read never time out against each other.
  void Decode() {
    while (keys_waiting_ == 0) {
      if (next_byte_ == bytes_read_) {
        const ssize_t count = read(kInput, buffer_.data(), buffer_.size());
        if (count <= 0) break;
        next_byte_ = 0;
        bytes_read_ = static_cast<std::size_t>(count);
        read_at_ = Now();
      }
      while (keys_waiting_ == 0 && next_byte_ < bytes_read_) {
        decoder_.Add(buffer_[next_byte_++], read_at_);
      }
    }
    TimeOut();
  }

  void TimeOut() {
    if (next_byte_ == bytes_read_) decoder_.Timeout(Now());
  }

  // Sleeps until input, a size change or an ESC's deadline; false when none came.
  bool Wait(Millis wait) {
    if (const auto deadline = decoder_.Deadline()) {
      wait = std::clamp(*deadline - Now(), Millis{0}, wait);
    }
    pollfd fds[2] = {{kInput, POLLIN, 0}, {ResizeFd(), POLLIN, 0}};
    return poll(fds, ResizeFd() >= 0 ? 2 : 1, static_cast<int>(wait.count())) != 0;
  }

  TerminalStyle style_;
  Phase phase_ = Phase::Waiting;
  std::optional<TerminalCapabilities> capabilities_;
  std::optional<FrameWriter> writer_;
  std::string pending_;  // mode strings and bells for the next write
  bool dirty_ = false;
  Millis dirty_since_{0};
  int rows_ = kRows;
  int columns_ = kColumns;
  bool notice_shown_ = false;
  bool mouse_on_ = false;

  InputDecoder decoder_{*this};
  std::array<unsigned char, 256> buffer_{};
  std::size_t next_byte_ = 0;
  std::size_t bytes_read_ = 0;
  Millis read_at_{0};
  std::array<std::int16_t, 16> keys_{};
  std::size_t first_key_ = 0;
  std::size_t keys_waiting_ = 0;
  bool arrived_ = false;
  int quiet_waits_ = 0;  // idle polls in a row that found nothing
  int held_repeats_ = 0;  // mouse polls in a row that saw a button still held
};

std::optional<TerminalBackend>& Terminal() {
  static std::optional<TerminalBackend> terminal;
  return terminal;
}

}  // namespace

bool OpenTerminal(TerminalStyle style, std::string& problem) {
  auto& terminal = Terminal();
  if (terminal) return true;
  if (style == TerminalStyle::InPlace && (!isatty(kInput) || !isatty(kOutput))) return true;
  terminal.emplace(style);
  if (style == TerminalStyle::FullScreen && !terminal->Activate(problem)) {
    terminal.reset();
    return false;
  }
  InstallBackend(&*terminal);
  dos::SetTerminalHandover([] { Terminal()->HandOver(); }, [] { Terminal()->TakeBack(); });
  return true;
}

void CloseTerminal() {
  if (auto& terminal = Terminal()) terminal->Close();
}

}  // namespace console
