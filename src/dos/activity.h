#pragma once
// Long work (loading, searching, printing) tells the console that time passes, so that a change
// of the screen never stays unshown for long, and so that polls in between are not taken as
// idle. Called by every reading service, and on every buffer read or written.
#include <functional>

namespace dos {

void NoteWork();

// The console installs what NoteWork does.
void SetWorkObserver(std::function<void()> observer);

}  // namespace dos
