#pragma once
// What the console model needs from whatever shows it and supplies input: the real terminal,
// the virtual terminal of the tests, or nothing at all.
#include <cstdint>

namespace console {

class Backend {
 public:
  virtual ~Backend() = default;

  // The model changed; a backend may show it now or at the next poll.
  virtual void ScreenChanged() {}
  // Long work is in progress: a backend may show changes that waited too long.
  virtual void Working() {}
  virtual void Bell() = 0;

  // One poll for a key (the model is shown first): a key code, 0 when none waits. `idle`: the
  // previous poll found nothing and nothing happened since, so the backend may wait briefly.
  virtual std::int16_t PollKey(bool idle) = 0;
  // One poll for the mouse: what arrived goes to MouseInput(). True when something arrived.
  // `drew`: the program drew since the previous poll (drawing hides the mouse cursor), so a
  // button still held is repeating a command, and the backend may pace that repeat; loops that
  // only read between polls (search, printing) are never held up.
  virtual bool PollMouse(bool idle, bool drew) = 0;
  // A mouse driver reset: true when this backend can report the mouse (reporting starts then).
  virtual bool ResetMouse() = 0;
};

// The backend the console talks to; nullptr leaves the model alone (nothing drawn, no input).
void InstallBackend(Backend* backend);
Backend& CurrentBackend();

// Back to the state of program start: model, mouse driver, poll bookkeeping.
void ResetConsole();

// Poll bookkeeping: whether a poll may wait. It may when the previous poll of its kind found
// nothing and nothing happened since: polls of the other kind that found nothing do not count,
// so a loop that polls the keyboard and the mouse between pieces of work never waits, and one
// with nothing else to do waits on every pass.
enum class PollKind { Key, Mouse };
bool NextPollIdle(PollKind kind);
void PollFound(PollKind kind, bool found);
// Any screen change or work: the next poll of either kind is busy.
void NoteActivity();

}  // namespace console
