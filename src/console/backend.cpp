#include "console/backend.h"

#include "console/input_queue.h"
#include "console/mouse_driver.h"
#include "console/screen_model.h"
#include "dos/activity.h"

namespace console {
namespace {

class NoBackend final : public Backend {
 public:
  void Bell() override {}
  bool Poll(PollKind, const PollPlan&) override { return false; }
  bool ResetMouse() override { return false; }
};

Backend* installed = nullptr;

}  // namespace

void InstallBackend(Backend* backend) {
  installed = backend;
  dos::SetActivityObservers(
      [] {
        Pacing().Activity();
        CurrentBackend().Working();
      },
      [] { CurrentBackend().Waiting(); });
}

Backend& CurrentBackend() {
  static NoBackend none;
  if (installed) return *installed;
  return none;
}

void PollBackend(PollKind kind) {
  const UnreadInput unread{Input().KeyWaiting(), MouseInput().Waiting(), MouseInput().Held()};
  Backend& backend = CurrentBackend();
  const bool arrived = backend.Poll(kind, Pacing().Begin(kind, unread, backend.Time()));
  Pacing().End(arrived, kind == PollKind::Key ? Input().KeyWaiting() : arrived);
}

PollPacing& Pacing() {
  static PollPacing pacing;
  return pacing;
}

void ResetConsole() {
  ResetScreenModel();
  ResetMouseDriver();
  Input().Clear();
  Pacing() = PollPacing{};
}

}  // namespace console
