#include "console/backend.h"

#include "console/console_state.h"
#include "dos/activity.h"

namespace console {
namespace {

class NoBackend final : public Backend {
 public:
  void Bell() override {}
  bool Poll(PollKind, const PollPlan&) override { return false; }
  bool ResetMouse() override { return false; }
};

// A buffer read or written (each line of a print): one clock read serves the pacing and the
// backend alike.
void WorkTookTime() {
  Backend& shown_by = CurrentBackend();
  const Millis now = shown_by.Time();
  Pacing().Activity();
  Pacing().TimePassed(now);
  shown_by.Working(now);
}

// Out of line: a poll that passes the backend by (most of a print's) saves no registers for it.
[[gnu::noinline]] void AskBackend(PollKind kind, const UnreadInput& unread) {
  PollPacing& pacing = Pacing();
  Backend& backend = CurrentBackend();
  const bool arrived = backend.Poll(kind, pacing.Begin(kind, unread, backend.Time()));
  pacing.End(arrived, kind == PollKind::Key ? Input().KeyWaiting() : arrived, backend.Settled());
}

}  // namespace

void InstallBackend(Backend* backend) {
  State().backend = backend;
  dos::SetActivityObservers({.work = [] { Pacing().Activity(); },
                             .long_work = WorkTookTime,
                             .wait =
                                 [] {
                                   Pacing().TimePassed();
                                   CurrentBackend().Waiting();
                                 }});
}

Backend& CurrentBackend() {
  static NoBackend none;
  if (Backend* installed = State().backend) return *installed;
  return none;
}

void SetLiveText(void (*write)()) {
  State().live_text = write;
  // The text changes without a word: it is always due to be shown.
  if (write) CurrentBackend().ScreenChanged();
}

bool WriteLiveText() {
  void (*write)() = State().live_text;
  if (!write) return false;
  write();
  return true;
}

void PollBackend(PollKind kind) {
  const UnreadInput unread{Input().KeyWaiting(), Buttons().Waiting(), Buttons().Held()};
  if (!Pacing().PassesBy(kind, unread)) AskBackend(kind, unread);
}

}  // namespace console
