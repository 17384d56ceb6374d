#include "console/backend.h"

#include "console/mouse_driver.h"
#include "console/screen_model.h"
#include "dos/activity.h"

namespace console {
namespace {

class NoBackend final : public Backend {
 public:
  void Bell() override {}
  std::int16_t PollKey(bool) override { return 0; }
  bool PollMouse(bool, bool) override { return false; }
  bool ResetMouse() override { return false; }
};

Backend* installed = nullptr;
// Per kind of poll: the previous one found nothing and nothing happened since.
bool quiet[2] = {false, false};

}  // namespace

void InstallBackend(Backend* backend) {
  installed = backend;
  dos::SetWorkObserver([] {
    NoteActivity();
    CurrentBackend().Working();
  });
}

Backend& CurrentBackend() {
  static NoBackend none;
  if (installed) return *installed;
  return none;
}

void ResetConsole() {
  ResetScreenModel();
  ResetMouseDriver();
  NoteActivity();
}

bool NextPollIdle(PollKind kind) { return quiet[static_cast<int>(kind)]; }

void PollFound(PollKind kind, bool found) {
  if (found) {
    NoteActivity();
  } else {
    quiet[static_cast<int>(kind)] = true;
  }
}

void NoteActivity() { quiet[0] = quiet[1] = false; }

}  // namespace console
