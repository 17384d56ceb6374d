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
  bool Poll(PollKind, Millis) override { return false; }
  bool ResetMouse() override { return false; }
};

Backend* installed = nullptr;

}  // namespace

void InstallBackend(Backend* backend) {
  installed = backend;
  dos::SetWorkObserver([] {
    Pacing().Activity();
    CurrentBackend().Working();
  });
}

Backend& CurrentBackend() {
  static NoBackend none;
  if (installed) return *installed;
  return none;
}

void PollBackend(PollKind kind) {
  const bool held = MouseInput().Held();
  const Millis wait = Input().KeyWaiting() ? Millis{0} : Pacing().Wait(kind, held);
  const bool arrived = CurrentBackend().Poll(kind, wait);
  const bool found = kind == PollKind::Key ? Input().KeyWaiting() : arrived;
  Pacing().Polled(kind, held, arrived, found);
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
