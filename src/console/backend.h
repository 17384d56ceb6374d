#pragma once
// What the console model needs from whatever shows it and supplies input: the real terminal,
// the virtual terminal of the tests, or nothing at all.
#include "console/input/poll_pacing.h"

namespace console {

class Backend {
 public:
  virtual ~Backend() = default;

  // The model changed; a backend may show it now or at the next poll.
  virtual void ScreenChanged() {}
  // Long work is in progress, at `now` on this backend's clock: a backend may show changes
  // that waited too long.
  virtual void Working(Millis /*now*/) {}
  // The program is about to wait for something outside (a printer, a command), or still
  // waits: a backend shows every change now, and takes in the input that came meanwhile, so
  // that a key counts from when it came.
  virtual void Waiting() {}
  // Keys typed until now never reach the program, also those still on their way; mouse
  // reports still count.
  virtual void DropTypedKeys() {}
  virtual void Bell() = 0;

  // One poll of `kind` as `plan` says: what arrived goes to Input(). A poll that may wait shows
  // every change first; others show what has waited too long. True when something arrived.
  virtual bool Poll(PollKind kind, const PollPlan& plan) = 0;
  // After a poll: nothing is held back that a further poll could find before time passes (no
  // bytes read and not yet decoded, no sequence waiting for its timeout). A backend that says
  // so is not asked again until work that takes its time or a wait.
  virtual bool Settled() const { return false; }
  // A mouse driver reset: true when this backend can report the mouse (reporting starts then).
  virtual bool ResetMouse() = 0;
  // The time polls are paced by, on the backend's clock; one without a clock polls at one
  // moment.
  virtual Millis Time() const { return Millis{0}; }
};

// The backend the console talks to; nullptr leaves the model alone (nothing drawn, no input).
void InstallBackend(Backend* backend);
Backend& CurrentBackend();

// Text that changes at every step of long work (a print's progress) is written only when it
// can be seen: while `write` is set, a backend calls WriteLiveText just before it shows the
// model. nullptr: none.
void SetLiveText(void (*write)());
// True when a writer is set; it has written then.
bool WriteLiveText();

// One poll of `kind`, paced: afterwards Input() and the mouse driver hold what arrived.
void PollBackend(PollKind kind);

}  // namespace console
