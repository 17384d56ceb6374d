#include "dos/activity.h"

namespace dos {
namespace {

ActivityObservers installed;

void Call(void (*observer)()) {
  if (observer) observer();
}

}  // namespace

void NoteWork() { Call(installed.work); }

void NoteLongWork() { Call(installed.long_work); }

void NoteWait() { Call(installed.wait); }

void SetActivityObservers(const ActivityObservers& observers) { installed = observers; }

}  // namespace dos
