#pragma once
// Long work (loading, searching, printing) tells the console that time passes, so that a change
// of the screen never stays unshown for long, and so that polls in between are not taken as
// idle. Called by every reading service, and on every buffer read or written.
#include <functional>

namespace dos {

void NoteWork();
// A service is about to wait for something outside the program (a printer that takes its
// time, a command that has not ended): what the screen has to show is shown before.
void NoteWait();

// The console installs what they do.
void SetActivityObservers(std::function<void()> work, std::function<void()> wait);

}  // namespace dos
