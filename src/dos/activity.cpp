/*
 * Passes each note of work or waiting to the observer that SetActivityObservers last stored in the
 * state.
 */
#include "dos/activity.h"

#include "dos/dos_state.h"

namespace dos {

void NoteWork() { State().installed.activity.work(); }

void NoteLongWork() { State().installed.activity.long_work(); }

void NoteWait() { State().installed.activity.wait(); }

void SetActivityObservers(const ActivityObservers& observers) {
  State().installed.activity = observers;
}

}  // namespace dos
