#pragma once
// Long work (loading, searching, printing) tells the console that time passes, so that a change
// of the screen never stays unshown for long, and so that polls in between are not taken as
// idle.
#include <chrono>

#include "dos/hook.h"

namespace dos {

// Every reading service: a piece of work was done, polls around it are not idle.
void NoteWork();
// Every buffer read or written: work that takes its time, after which what changed on the
// screen may be due to be shown. Counts as NoteWork too.
void NoteLongWork();
// A service is about to wait for something outside the program (a printer that takes its
// time, a command that has not ended): what the screen has to show is shown before, and what
// the user typed is taken in. A long wait calls it again every kWaitNoteInterval at least, so
// that a key counts from when it came.
void NoteWait();
inline constexpr std::chrono::milliseconds kWaitNoteInterval{50};

// The console installs what they do; called once for each line, they are plain functions.
struct ActivityObservers {
  Hook<void (*)()> work;
  Hook<void (*)()> long_work;
  Hook<void (*)()> wait;
};
void SetActivityObservers(const ActivityObservers& observers);

}  // namespace dos
