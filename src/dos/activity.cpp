#include "dos/activity.h"

#include "dos/dos_state.h"

namespace dos {
namespace {

void Call(void (*observer)()) {
  if (observer) observer();
}

}  // namespace

void NoteWork() { Call(State().installed.activity.work); }

void NoteLongWork() { Call(State().installed.activity.long_work); }

void NoteWait() { Call(State().installed.activity.wait); }

void SetActivityObservers(const ActivityObservers& observers) {
  State().installed.activity = observers;
}

}  // namespace dos
