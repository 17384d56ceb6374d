/*
 * Keeps one pair of callbacks for the whole program and runs the matching one when work or a wait
 * is reported; until they are installed, a report does nothing.
 */
#include "dos/activity.h"

#include <utility>

namespace dos {
namespace {

struct Observers {
  std::function<void()> work;
  std::function<void()> wait;
};

Observers& Installed() {
  static Observers observers;
  return observers;
}

}  // namespace

void NoteWork() {
  if (auto& observer = Installed().work) observer();
}

void NoteWait() {
  if (auto& observer = Installed().wait) observer();
}

void SetActivityObservers(std::function<void()> work, std::function<void()> wait) {
  Installed() = {std::move(work), std::move(wait)};
}

}  // namespace dos
