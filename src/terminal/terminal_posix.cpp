#include "terminal/terminal.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <optional>

#include "console/backend.h"
#include "console/console_state.h"
#include "dos/processes.h"
#include "terminal/clock.h"
#include "terminal/terminal_input_posix.h"
#include "terminal/terminal_modes_posix.h"
#include "terminal/terminal_output_posix.h"
#include "terminal/terminal_signals_posix.h"
#include "terminal/terminfo_posix.h"

namespace console {
namespace {

class TerminalBackend final : public Backend {
 public:
  explicit TerminalBackend(TerminalStyle style) : style_(style) {}

  // Reads what the terminal is and how it was found, at the program's start: a started
  // program may leave it otherwise. False (with `problem`) when it cannot be used.
  bool Find(std::string& problem) {
    phase_ = Phase::Unusable;
    if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO)) {
      problem = "Kein Terminal: Ein- und Ausgabe m\u00fcssen ein Terminal sein.";
      return false;
    }
    auto capabilities = ReadTerminfo(STDOUT_FILENO, problem, closing_note_);
    if (!capabilities || !SaveTerminalModes(STDIN_FILENO)) {
      if (problem.empty()) problem = "Das Terminal l\u00e4sst sich nicht einstellen.";
      return false;
    }
    output_.emplace(style_, std::move(*capabilities));
    phase_ = Phase::Found;
    return true;
  }

  // Takes the terminal over (InPlace at the first console call, not before); false when it
  // cannot be used.
  bool Activate() {
    if (phase_ != Phase::Found) return phase_ == Phase::Active;
    phase_ = Phase::Active;
    output_->Start();
    InstallTerminalSignals();
    EnterRawMode();
    SetTerminalHeld(true);
    std::atexit([] { CloseTerminal(); });
    return true;
  }

  void Close() {
    if (phase_ != Phase::Active) return;
    SetTerminalHeld(false);
    output_->Leave();
    RestoreTerminalModes();
    RemoveTerminalSignals();
    phase_ = Phase::Closed;
    if (!closing_note_.empty()) {
      std::fprintf(stderr, "%s: %s\n", program_invocation_short_name, closing_note_.c_str());
    }
  }

  void HandOver() {
    if (phase_ != Phase::Active) return;
    SetTerminalHeld(false);
    output_->HandOver();
    RestoreTerminalModes();
  }

  // Whatever the program started meanwhile left, also before the terminal was taken.
  void TakeBack() {
    if (phase_ != Phase::Active && phase_ != Phase::Found) return;
    TakeForegroundBack();
    RestoreTerminalModes();
    output_->TakeBack();
    if (phase_ != Phase::Active) return;
    EnterRawMode();
    SetTerminalHeld(true);
  }

  void ScreenChanged() override {
    if (Activate()) output_->ScreenChanged();
  }

  // File work is no console call: a job's command must find the screen as it was.
  void Working(Millis now) override {
    if (phase_ == Phase::Active) output_->Working(now);
  }

  void Bell() override {
    if (Activate()) output_->Bell();
  }

  void Waiting() override {
    if (!Activate()) return;
    output_->Flush();
    NoteScreenShown();
    input_.DecodeAll();
  }

  void DropTypedKeys() override {
    if (phase_ == Phase::Active) input_.DropKeysTypedSoFar();
  }

  bool Poll(PollKind, const PollPlan& plan) override {
    if (!Activate()) return false;
    const bool may_wait = plan.wait > Millis{0};
    if (may_wait) {
      output_->Flush();
    } else {
      output_->Working(Now());
    }
    NoteScreenShown();
    if (input_.Decode(plan.read)) return true;
    if (!may_wait) return false;
    if (!input_.Wait(plan.wait)) return input_.TimeOut();
    output_->Flush();
    NoteScreenShown();
    return input_.Decode(true);
  }

  bool Settled() const override { return phase_ == Phase::Active && input_.Settled(); }

  bool ResetMouse() override { return Activate() && output_->SwitchMouseOn(); }

  Millis Time() const override { return Now(); }

 private:
  enum class Phase { Found, Active, Unusable, Closed };

  // While the size notice stands in the screen's place, the mouse has nothing to act on.
  void NoteScreenShown() { Buttons().ShowScreen(!output_->NoticeShown()); }

  TerminalStyle style_;
  Phase phase_ = Phase::Unusable;
  std::string closing_note_;  // for standard error, below the shell's screen again
  std::optional<TerminalOutput> output_;
  TerminalInput input_;
};

std::optional<TerminalBackend>& Terminal() {
  static std::optional<TerminalBackend> terminal;
  return terminal;
}

}  // namespace

bool OpenTerminal(TerminalStyle style, std::string& problem) {
  auto& terminal = Terminal();
  if (terminal) return true;
  IgnoreWriteSignals();
  if (style == TerminalStyle::InPlace && (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO))) {
    return true;
  }
  terminal.emplace(style);
  // An InPlace program without a usable terminal keeps the model and draws nothing.
  const bool found = terminal->Find(problem);
  if (style == TerminalStyle::FullScreen) {
    if (!found) {
      terminal.reset();
      return false;
    }
    terminal->Activate();
  }
  InstallBackend(&*terminal);
  dos::SetTerminalHandover([] { Terminal()->HandOver(); }, [] { Terminal()->TakeBack(); });
  return true;
}

void CloseTerminal() {
  if (auto& terminal = Terminal()) terminal->Close();
}

}  // namespace console
