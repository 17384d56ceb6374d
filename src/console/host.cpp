/*
 * Passes the console's calls to the installed host, or to one that does nothing, and keeps the
 * flag that tells pollers whether to idle. A poll without a find sets it; a find, observed work or
 * a reset clears it.
 */
#include "console/host.h"

#include "console/mouse_driver.h"
#include "console/screen_model.h"
#include "dos/activity.h"

namespace console {
namespace {

class NoHost final : public Host {
 public:
  void Bell() override {}
  std::int16_t PollKey(bool) override { return 0; }
  bool PollMouse(bool) override { return false; }
  bool ResetMouse() override { return false; }
};

Host* installed = nullptr;
bool quiet = false;  // the previous poll found nothing and nothing happened since

}  // namespace

void InstallHost(Host* host) {
  installed = host;
  dos::SetWorkObserver([] {
    NoteActivity();
    // Looked up at each call, so a null host is never called.
    CurrentHost().Working();
  });
}

Host& CurrentHost() {
  static NoHost none;
  return installed ? *installed : none;
}

void ResetConsole() {
  ResetScreenModel();
  ResetMouseDriver();
  quiet = false;
}

bool NextPollIdle() { return quiet; }

void PollFound(bool found) { quiet = !found; }

void NoteActivity() { quiet = false; }

}  // namespace console
